/*
 * Feeds the state of a battle, value by value, into one StateHash split into named parts, so that
 * two runs can be compared part by part. What is absent mostly goes in as -1, which keeps later
 * values in their places. The sequence of BeginPart and Add calls is itself part of the result:
 * adding, dropping or moving one makes new hashes disagree with those recorded before.
 */
#include "game/automation/BattleStateHasher.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/automation/SessionWatch.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/IUnitType.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsGroup.h"
#include "game/session/BaseSessionManager.h"
#include "game/session/BaseTimeManager.h"

namespace Project_Valdrum {

namespace {

// A unit type by its bonus, -1 for none.
int Bonus(const IUnitType* unit) {
    return unit ? static_cast<int>(unit->BonusType()) : -1;
}

// A point without an owner still adds one value this way, so the fields after it do not shift.
int Side(const IPlayer* player) {
    return player ? static_cast<int>(player->Type()) : -1;
}

}  // namespace

engine::StateHash BattleStateHasher::Of(engine::Runtime& runtime, const SessionWatch& watch) {
    engine::StateHash hash;
    const BaseSessionManager* session = watch.Session();
    const BaseTimeManager* clock = watch.Clock();
    const AbstractLocation* location = session ? session->CurrentLocation() : nullptr;

    hash.BeginPart("clock");
    hash.Add(runtime.GetTime().FrameCount());
    hash.Add(runtime.GetTime().TimeScale());
    hash.Add(static_cast<int>(watch.CurrentState()));
    hash.Add(clock ? clock->SecondsFromStart() : -1.0f);
    hash.Add(session ? session->CurrentLocationIndex() : -1);
    hash.Add(watch.EndedSessions());
    hash.Add(watch.Winner() ? static_cast<int>(*watch.Winner()) : -1);

    hash.BeginPart("random");
    // The braces widen the seed to 64 bits and refuse to compile if that could lose bits.
    hash.Add(std::uint64_t{runtime.GetRandom().SeedValue()});
    // Seed and draw count together fix where the generator stands: one extra draw in a run shows
    // here even before it alters the battle.
    hash.Add(runtime.GetRandom().Draws());

    hash.BeginPart("players");
    if (session) {
        for (const IPlayer* player : session->Players()) {
            hash.Add(Side(player));
            hash.Add(Bonus(player->UnitType()));
            hash.Add(player->UnitsCount());
            hash.Add(player->UnitsMaxCount());
        }
    }

    if (location) {
        for (const AbstractControlPoint* point : location->ControlPoints()) {
            // An empty slot opens a part with no name after "point " and adds nothing, so the slot
            // itself still counts in the order.
            hash.BeginPart("point " + (point ? point->gameObject().Name() : std::string()));
            if (!point) {
                continue;
            }
            const ControlPointGarrison* garrison = point->Garrison();
            const auto* castle = dynamic_cast<const Castle*>(point);
            hash.Add(Side(point->Owner()));
            hash.Add(point->Level());
            hash.Add(garrison ? garrison->UnitsCount() : -1);
            hash.Add(garrison ? static_cast<int>(garrison->MaxCount()) : -1);
            hash.Add(Bonus(garrison ? garrison->Unit() : nullptr));
            hash.Add(point->UpgradeInProgress());
            // The cast drops fractions, so health of 99.2 and 99.9 hash alike.
            hash.Add(castle ? static_cast<int>(castle->CurrentHealth().Value()) : -1);
        }
    }

    hash.BeginPart("groups");
    if (session) {
        for (const UnitsGroup* group : session->scene()->FindObjectsOfType<UnitsGroup>()) {
            hash.Add(Side(group->Owner()));
            hash.Add(Bonus(group->Unit()));
            hash.Add(group->UnitsCount());
            for (const UnitInGroup* unit : group->Units()) {
                // Positions go in unrounded, so even a small drift between two runs counts.
                const Vec3& at = unit->Position();
                hash.Add(at.x);
                hash.Add(at.y);
                hash.Add(at.z);
                hash.Add(unit->Health());
            }
        }
    }
    return hash;
}

}  // namespace Project_Valdrum
