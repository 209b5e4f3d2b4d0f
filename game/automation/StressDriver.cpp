/*
 * Keeps a set number of units marching by sending groups between neighbouring villages of
 * different owners. Update watches the session's current location and, when it changes, has
 * TakeLocation rebuild the villages, the lanes between them and the list of sent groups. On each
 * frame it then refills garrisons, counts the units still under way and lets lanes send until the
 * target is reached. Villages and lanes are plain pointers into the current location, so they are
 * used only after that check.
 */
#include "game/automation/StressDriver.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "engine/resources/TypeBuilder.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/battlefield/Neighbour.h"
#include "game/battlefield/Village.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/IUnitGroupsFactory.h"
#include "game/contracts/IUnitType.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/UnitsGroup.h"
#include "game/movement/UnitsPool.h"

namespace Project_Valdrum {

void StressDriver::Inject(engine::Container& container) {
    container.Call(*this, &StressDriver::Construct);
}

void StressDriver::Construct(ISessionManager* sessionManager, IUnitGroupsFactory* groupsFactory,
                             UnitsPool* unitsPool) {
    _sessionManager = engine::Require(sessionManager, "sessionManager");
    _groupsFactory = engine::Require(groupsFactory, "groupsFactory");
    _unitsPool = engine::Require(unitsPool, "unitsPool");
    // The described fields must have their values before this runs. A group size of 0 would never
    // raise the marching count, so lanes would go on sending empty groups.
    if (_marching < 0 || _groupSize < 1 || _garrisonFloor < 0) {
        throw std::invalid_argument(
            "StressDriver: expected _marching and _garrisonFloor of 0 or more and a _groupSize "
            "of 1 or more");
    }
}

void StressDriver::Describe(engine::TypeBuilder<StressDriver>& b) {
    b.Field("_marching", &StressDriver::_marching)
        .Field("_groupSize", &StressDriver::_groupSize)
        .Field("_garrisonFloor", &StressDriver::_garrisonFloor);
}

// Groups that no longer exist add nothing, so the sum follows losses and arrivals without any
// event.
int StressDriver::Marching() const {
    int count = 0;
    for (const engine::WeakRef<UnitsGroup>& group : _groups) {
        if (const UnitsGroup* g = group.Get()) {
            count += g->UnitsCount();
        }
    }
    return count;
}

void StressDriver::Update(float dt) {
    AbstractLocation* location = _sessionManager ? _sessionManager->CurrentLocation() : nullptr;
    if (location != _location.Get()) {
        TakeLocation(location);
    }
    if (!location) {
        return;
    }
    for (AbstractControlPoint* village : _villages) {
        ControlPointGarrison* garrison = village->Garrison();
        // Only a shortfall is filled: with a floor of 20 and 13 units present, 7 are added, and a
        // larger garrison is left alone.
        if (garrison && garrison->UnitsCount() < _garrisonFloor) {
            garrison->Add(_garrisonFloor - garrison->UnitsCount());
        }
    }
    std::erase_if(_groups, [](const engine::WeakRef<UnitsGroup>& g) { return g.IsGone(); });
    int marching = Marching();
    for (Lane& lane : _lanes) {
        lane.wait -= dt;
        // Send comes last so that it runs only for a lane that has waited and while there is room.
        // The target is tested before a group is added, so it can be passed by up to _groupSize -
        // 1: at 90 of 100, a group of 30 makes 120. A lane whose Send fails keeps its spent wait
        // and tries again next frame.
        if (lane.wait <= 0.0f && marching < _marching && Send(lane)) {
            marching += _groupSize;
        }
    }
}

void StressDriver::TakeLocation(AbstractLocation* location) {
    _location.Reset(location);
    _lanes.clear();
    _villages.clear();
    _groups.clear();
    if (!location) {
        return;
    }
    for (AbstractControlPoint* point : location->ControlPoints()) {
        if (!dynamic_cast<Village*>(point)) {
            continue;
        }
        _villages.push_back(point);
        for (const Neighbour& n : point->Neighbours()) {
            if (dynamic_cast<Village*>(n.ControlPoint)) {
                // A lane has one direction, so two villages that list each other get two. A wait
                // of 0 lets it send in the same Update.
                _lanes.push_back({point, n.ControlPoint, 0.0f});
            }
        }
    }
    // Room for every unit that can march at once, whichever side sends them.
    const int most = _marching + static_cast<int>(_lanes.size()) * _groupSize;
    for (IPlayer* player : _sessionManager->Players()) {
        if (IUnitType* unit = player->UnitType()) {
            // Each type gets the full figure, as one side may send all the groups. A target of 200
            // with 12 lanes and groups of 30 gives 200 + 360 = 560.
            _unitsPool->GrowTo(unit->NameKey(), static_cast<std::size_t>(most));
        }
    }
}

// Owners are read at every call because villages can change hands. A refusal leaves the lane's
// wait untouched; a neutral village sends nothing but can be a target.
bool StressDriver::Send(Lane& lane) {
    IPlayer* owner = lane.from->Owner();
    ControlPointGarrison* garrison = lane.from->Garrison();
    // Only across the front: a road between two villages of the same side carries nothing.
    if (!owner || !garrison || owner->Type() == OwnerTypes::Neutral || owner == lane.to->Owner()) {
        return false;
    }
    IUnitType* unit = garrison->Unit();
    IUnitsGroup* sent = _groupsFactory->Create(
        owner, unit,
        std::make_unique<PathWithRoad>(lane.from, lane.to, PathWithRoad::Chain{lane.from, lane.to}),
        _groupSize);
    if (auto* group = dynamic_cast<UnitsGroup*>(sent)) {
        _groups.emplace_back(group);
    }
    // The next group leaves once this one is out, line by line.
    const int inLine = std::max(1, unit->CountInLine());
    // Rounds up, so a part-filled last line counts: 30 units at 4 in a line make 33 / 4 = 8 lines,
    // and the wait is 9 line delays, one more than the lines.
    const int lines = (_groupSize + inLine - 1) / inLine;
    lane.wait = static_cast<float>(lines + 1) * static_cast<float>(UnitsGroup::LINE_DELAY);
    return true;
}

}  // namespace Project_Valdrum
