/*
 * Carries a session from start to clearing. StartSession creates the players and the location and
 * raises the start event; SetHumanPlayerUnit then gives the control points their garrisons and
 * owners; a timeout, a ruined castle or an outside call leads to EndSession. Ending leaves players
 * and location in place, and retireSession, reached through ClearSession or the next StartSession,
 * takes them away. Players are owned in one list and exposed as raw pointers in another, so both
 * lists must change together.
 */
#include "game/session/BaseSessionManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/AiPlayer.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/contracts/ICastle.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/IPlayerFactory.h"
#include "game/contracts/ITimeManager.h"
#include "game/contracts/IUnitType.h"
#include "game/session/Location.h"
#include "game/session/LocationsDataBase.h"
#include "game/values/ListExtensions.h"

namespace Project_Valdrum {

namespace {

std::string PointName(AbstractControlPoint* point) {
    return point ? "'" + point->gameObject().Name() + "'" : "(none)";
}

}  // namespace

void BaseSessionManager::Inject(engine::Container& container) {
    container.Call(*this, &BaseSessionManager::Construct);
}

void BaseSessionManager::Construct(ITimeManager* timeManager, UnitsDataBase* unitsDataBase,
                                   IPlayerFactory* playerFactory, LocationsDataBase* locations) {
    (void)locations;
    _timeManager = engine::Require(timeManager, "timeManager");
    _unitsDataBase = engine::Require(unitsDataBase, "unitsDataBase");
    _playerFactory = engine::Require(playerFactory, "playerFactory");
    // The list is loaded once, and _locIndex is a position in it.
    _locationTemplates = runtime().Service<engine::Resources>().LoadAll<Location>(LOCATIONS_FOLDER);
}

void BaseSessionManager::Start() {
    _timeManager->OnTick().Add(this, &BaseSessionManager::HandleTick);
}

void BaseSessionManager::Update(float dt) {
    (void)dt;
    // Retired players are let go only once no location that names them as owners is left.
    const bool locationsGone =
        std::all_of(_retiredLocations.begin(), _retiredLocations.end(),
                    [](const engine::WeakRef<AbstractLocation>& l) { return l.IsGone(); });
    // With no retired locations the test is true as well, so players retired without a location
    // are released at the next update.
    if (locationsGone) {
        _retiredLocations.clear();
        _clearedPlayers.clear();
    }
}

void BaseSessionManager::StartSession() {
    // Made before anything is retired: a start that fails leaves the running session as it was.
    PlayerList players = CreatePlayers();
    // A session that was ended but never cleared goes now, or its points would go on earning
    // for the players retired here.
    retireSession();
    // Moving the list hands over ownership without moving the players themselves, so the raw
    // pointers collected below stay valid and keep the same order.
    _ownedPlayers = std::move(players);
    for (const auto& player : _ownedPlayers) {
        _players.push_back(player.get());
    }
    // The location is stored before the event is raised, so handlers find both the players and the
    // new location ready.
    _currentLocation.Reset(CreateLocation());
    _onSessionStart.Raise(this);
}

AbstractLocation* BaseSessionManager::CreateLocation() {
    if (!_sceneContainer) {
        _sceneContainer = scene() ? scene()->GetContainer() : nullptr;
        if (!_sceneContainer) {
            throw engine::InvalidOperationException(
                "The session manager's scene has no injection container to make locations with");
        }
    }
    // The index is stepped before it is used: from index 1 of 3 templates this call takes 2, and
    // the next wraps to 0. With an empty list it becomes 0, and the check below throws before
    // anything is indexed.
    setCurrentLocationIndex(_locIndex + 1);
    if (_locationTemplates.empty()) {
        throw std::out_of_range(std::string("There is no location template in ") +
                                LOCATIONS_FOLDER);
    }
    const Location* location = _locationTemplates[static_cast<std::size_t>(_locIndex)];
    engine::GameObject* instance =
        _sceneContainer->InstantiateWithInjection(location->gameObject());
    return instance->GetComponent<AbstractLocation>();
}

// The size is cast to int so that the comparison is signed. With a single template, stepping from
// 0 to 1 gives 0 again, and the same location is repeated.
void BaseSessionManager::setCurrentLocationIndex(int index) {
    _locIndex = index >= static_cast<int>(_locationTemplates.size()) ? 0 : index;
}

// Returns null if no player has the type; callers must allow for that. With several players of one
// type, the first in creation order is taken.
IPlayer* BaseSessionManager::firstPlayerOfType(OwnerTypes type) const {
    for (IPlayer* player : _players) {
        if (player->Type() == type) {
            return player;
        }
    }
    return nullptr;
}

IPlayer* BaseSessionManager::ownerOfSide(OwnerTypes side) const {
    return firstPlayerOfType(side);
}

// The result points into the units table itself, so it is valid only while the table's elements
// stay where they are.
std::vector<IUnitType*> BaseSessionManager::aiUnitCandidates() const {
    std::vector<IUnitType*> candidates;
    for (UnitType& unit : _unitsDataBase->Units) {
        if (unit.BonusType() != BonusTypes::PEASANT) {
            candidates.push_back(&unit);
        }
    }
    return candidates;
}

IUnitType* BaseSessionManager::randomAiUnit(const std::vector<IUnitType*>& candidates) {
    if (candidates.empty()) {
        throw std::out_of_range(
            "The units table has no unit type but PEASANT for a computer player to play");
    }
    return Quillet::Extensions::ListExtensions::RandomItem(candidates);
}

// The order matters. The human's unit type must be set before SetControlPoints, which throws for a
// point whose owner has none. The event comes last, so the clock that BaseTimeManager starts on it
// begins only once the garrisons are in place.
void BaseSessionManager::SetHumanPlayerUnit(IUnitType* unit) {
    if (IPlayer* human = firstPlayerOfType(OwnerTypes::Human)) {
        human->SetUnitType(unit);
    }
    SetControlPoints();
    _onPlayerSelectUnit.Raise(this, unit);
}

// Points are set up one after another, and an error partway leaves the earlier ones already filled
// and owned. A location must exist, so this has to follow StartSession.
void BaseSessionManager::SetControlPoints() {
    AbstractLocation* location = CurrentLocation();
    if (!location) {
        throw engine::InvalidOperationException("There is no location to set the points of");
    }
    // The list is read again for every point.
    for (std::size_t i = 0; i < location->ControlPoints().size(); ++i) {
        AbstractControlPoint* target = location->ControlPoints()[i];
        if (!target) {
            throw engine::InvalidOperationException("Location '" + location->Name() +
                                                    "' lists no control point at place " +
                                                    std::to_string(i));
        }
        const OwnerTypes initialOwner = target->InitialOwner();
        // A null owner is accepted for a neutral point and passed on to SetOwner as it is. For
        // another side it is an error, because the garrison's type and size come from that owner.
        IPlayer* owner = ownerOfSide(initialOwner);
        IUnitType* unit = nullptr;
        int count = 0;
        if (initialOwner == OwnerTypes::Neutral) {
            // The point's own produced type comes first, and the table's first PEASANT is only a
            // fallback. Neutral garrisons take their size from the point, while owned ones take it
            // from the unit type.
            unit = target->UnitProduces();
            if (!unit) {
                for (UnitType& candidate : _unitsDataBase->Units) {
                    if (candidate.BonusType() == BonusTypes::PEASANT) {
                        unit = &candidate;
                        break;
                    }
                }
            }
            if (!unit) {
                throw engine::InvalidOperationException(
                    "Control point " + PointName(target) + " of location '" + location->Name() +
                    "' starts neutral and produces nothing, but the units table has no PEASANT "
                    "unit type");
            }
            count = target->InitialUnitsCount();
        } else {
            if (!owner || !owner->UnitType()) {
                throw engine::InvalidOperationException(
                    "Control point " + PointName(target) + " of location '" + location->Name() +
                    "' starts with owner " + std::string(ToString(initialOwner)) + ", but " +
                    (owner ? "that player has no unit type" : "no such player takes part"));
            }
            unit = owner->UnitType();
            count = unit->InitialCount();
        }
        target->SetGarrison(unit, count);
        target->SetOwner(owner);
        // Only points that are also castles can report a ruin. EndSession removes this
        // subscription again.
        if (auto* castle = dynamic_cast<ICastle*>(target)) {
            castle->OnRuin().Add(this, &BaseSessionManager::HandleRuin);
        }
    }
}

void BaseSessionManager::HandleTick(engine::Object* sender, float secondsFromStart) {
    (void)sender;
    // At 299.9 s nothing happens; the tick that reaches 300 ends the session with a null winner.
    // BaseTimeManager stops its clock on the resulting event, so later ticks do not end the
    // session again.
    if (secondsFromStart >= SESSION_TIME_OUT) {
        EndSession(nullptr);
    }
}

void BaseSessionManager::HandleRuin(engine::Object* sender) {
    // The sender is cast to the control point interface to read its owner. If that owner is the
    // human, the first AI player wins; in the other cases, a castle without an owner included, the
    // human wins. The winner is null if no player of the wanted type takes part.
    auto* castle = dynamic_cast<IControlPoint*>(sender);
    IPlayer* loser = castle ? castle->Owner() : nullptr;
    // The side whose castle falls loses.
    IPlayer* winner = loser && loser->Type() == OwnerTypes::Human
                          ? firstPlayerOfType(OwnerTypes::AI)
                          : firstPlayerOfType(OwnerTypes::Human);
    EndSession(winner);
}

void BaseSessionManager::EndSession(IPlayer* winner) {
    // A fallen castle goes on taking hits from the units that reach it after the end: only the
    // first fall ends the session, and never the next one.
    if (AbstractLocation* location = CurrentLocation()) {
        for (AbstractControlPoint* point : location->ControlPoints()) {
            if (auto* castle = dynamic_cast<ICastle*>(point)) {
                castle->OnRuin().Remove(this, &BaseSessionManager::HandleRuin);
            }
        }
    }
    _playerFactory->Reset();
    // Raised with the players and location still present, so handlers can read the finished
    // session.
    _onSessionEnd.Raise(this, winner);
}

void BaseSessionManager::ClearSession() {
    retireSession();
}

// The players are cleared first, then moved to the waiting list instead of being destroyed,
// because the location still points to them. Update releases them once that location is gone.
void BaseSessionManager::retireSession() {
    for (const auto& player : _ownedPlayers) {
        player->Clear();
        if (auto* ai = dynamic_cast<AiPlayer*>(player.get())) {
            ai->Dispose();
        }
    }
    for (auto& player : _ownedPlayers) {
        _clearedPlayers.push_back(std::move(player));
    }
    // The moves above leave null pointers behind, so the list is emptied. The raw pointers go with
    // it, or Players() would still show the retired ones.
    _ownedPlayers.clear();
    _players.clear();
    if (AbstractLocation* location = CurrentLocation()) {
        // Destruction waits for the end of the frame, so the pointer is still good for the weak
        // reference made next. That reference is what tells Update when the location has gone.
        location->gameObject().GetScene()->Destroy(&location->gameObject());
        _retiredLocations.emplace_back(location);
    }
}

}  // namespace Project_Valdrum
