/*
 * Builds a JSON snapshot of a headless battle from what the session watch can reach. Capture walks
 * the players, the marching groups and the location's points, while small helpers turn single
 * objects into JSON values. Missing things are written as null instead of being left out, so a
 * point, a player or a group keeps the same keys whatever the state of play.
 */
#include "game/core/BattleStateDump.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/StateHash.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/automation/BattleStateHasher.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ControlPoint.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/battlefield/Tower.h"
#include "game/battlefield/Village.h"
#include "game/core/AbstractLocation.h"
#include "game/core/BaseSessionManager.h"
#include "game/core/BaseTimeManager.h"
#include "game/core/IControlsManager.h"
#include "game/core/IPlayer.h"
#include "game/core/IUnitType.h"
#include "game/core/SessionWatch.h"
#include "game/movement/UnitsGroup.h"

namespace Project_Valdrum {

namespace {

using nlohmann::json;

// A float as its shortest text reads: 3.6, not 3.5999999046325684.
json Number(float value) {
    // The shortest text of a float takes well under 32 characters, so the conversion cannot run
    // out of room and its error code is not looked at.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating zero, so strtod gets a string cut at end. For 3.6f the text
    // is 3.6, which is read back as the double nearest to 3.6.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

json Bonus(const IUnitType* unit) {
    return unit ? json(ToString(unit->BonusType())) : json(nullptr);
}

json Side(const IPlayer* player) {
    return player ? json(ToString(player->Type())) : json(nullptr);
}

json Kind(const AbstractControlPoint& point) {
    if (dynamic_cast<const Castle*>(&point)) {
        return "Castle";
    }
    if (dynamic_cast<const Village*>(&point)) {
        return "Village";
    }
    if (dynamic_cast<const Tower*>(&point)) {
        return "Tower";
    }
    // A point of some other class has no kind name here and is written as null.
    return nullptr;
}

json Point(const AbstractControlPoint& point) {
    const ControlPointGarrison* garrison = point.Garrison();
    const auto* castle = dynamic_cast<const Castle*>(&point);
    const glm::vec3 position = point.transform().Position();
    json neighbours = json::array();
    for (const Neighbour& neighbour : point.Neighbours()) {
        // An unset neighbour stays in the list as null, so the list is as long as the point's own.
        neighbours.push_back(neighbour.ControlPoint
                                 ? json(neighbour.ControlPoint->gameObject().Name())
                                 : json(nullptr));
    }
    // The JSON library turns a braced list into an object only if each element is a pair that
    // starts with a string. The outer list therefore becomes an object, while the two numbers of
    // the position become an array. The casts to int cut off any fraction: a health of 12.9 would
    // be written as 12.
    return {
        {"name", point.gameObject().Name()},
        {"kind", Kind(point)},
        {"owner", Side(point.Owner())},
        {"level", point.Level()},
        {"garrison", garrison ? json(garrison->UnitsCount()) : json(nullptr)},
        {"maxCount", garrison ? json(static_cast<int>(garrison->MaxCount())) : json(nullptr)},
        {"unit", Bonus(garrison ? garrison->Unit() : nullptr)},
        {"upgrading", point.UpgradeInProgress()},
        {"health",
         castle ? json(static_cast<int>(castle->CurrentHealth().Value())) : json(nullptr)},
        {"position", {Number(position.x), Number(position.z)}},
        {"neighbours", neighbours},
    };
}

json Session(const SessionWatch& watch) {
    const BaseSessionManager* session = watch.Session();
    if (!session) {
        return nullptr;
    }
    const SessionWatch::State state = watch.CurrentState();
    const char* stateName = ToString(state);
    // Clearing replaces the state Ended, so the count of ended sessions keeps the result visible
    // afterwards: Cleared with a count of 1 still reads as ended, Cleared with 0 does not. A
    // session that ended without a winner gives ended true and winner null.
    const bool ended = state == SessionWatch::State::Ended ||
                       (state == SessionWatch::State::Cleared && watch.EndedSessions() > 0);
    const AbstractLocation* location = session->CurrentLocation();
    const BaseTimeManager* clock = watch.Clock();
    return {
        {"state", stateName ? json(stateName) : json(nullptr)},
        {"location", location ? json(location->Name()) : json(nullptr)},
        {"locationIndex", session->CurrentLocationIndex()},
        {"seconds", clock ? Number(clock->SecondsFromStart()) : json(nullptr)},
        {"ended", ended},
        {"winner", ended && watch.Winner() ? json(ToString(*watch.Winner())) : json(nullptr)},
        {"endedSessions", watch.EndedSessions()},
    };
}

// The point the human has selected by a tap; asked only of controls that exist already.
json Selected(const SessionWatch& watch) {
    const BaseSessionManager* session = watch.Session();
    const IControlsManager* controls =
        session ? session->scene()->GetContainer()->Existing<IControlsManager>() : nullptr;
    // A dynamic_cast of nullptr gives nullptr, so no session, no controls, no selection and a
    // selection of another class all lead to the same null below.
    const auto* point = dynamic_cast<const AbstractControlPoint*>(
        controls ? controls->SelectedControlPoint() : nullptr);
    return point ? json(point->gameObject().Name()) : json(nullptr);
}

}  // namespace

json BattleStateDump::Capture(engine::Runtime& runtime, const SessionWatch& watch) {
    json players = json::array();
    json points = json::array();
    json groups = json::array();
    // Without a session the three lists stay empty, but the frame, the time scale and the hash are
    // still written.
    if (const BaseSessionManager* session = watch.Session()) {
        for (const IPlayer* player : session->Players()) {
            players.push_back({{"type", ToString(player->Type())},
                               {"unit", Bonus(player->UnitType())},
                               {"unitsCount", player->UnitsCount()},
                               {"unitsMaxCount", player->UnitsMaxCount()}});
        }
        for (const UnitsGroup* group : session->scene()->FindObjectsOfType<UnitsGroup>()) {
            groups.push_back({{"owner", Side(group->Owner())},
                              {"unit", Bonus(group->Unit())},
                              {"units", group->UnitsCount()}});
        }
        if (const AbstractLocation* location = session->CurrentLocation()) {
            for (const AbstractControlPoint* point : location->ControlPoints()) {
                points.push_back(point ? Point(*point) : json(nullptr));
            }
        }
    }
    return {
        {"frame", runtime.GetTime().FrameCount()},
        {"timeScale", Number(runtime.GetTime().TimeScale())},
        {"session", Session(watch)},
        {"players", players},
        {"points", points},
        {"groups", groups},
        {"selected", Selected(watch)},
        {"hash", engine::StateHash::Hex(BattleStateHasher::Of(runtime, watch).Value())},
    };
}

}  // namespace Project_Valdrum
