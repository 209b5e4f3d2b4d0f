/*
 * Keeps a side's unit count and unit limit in step with the battle by listening to the bus. Income
 * raises the count, while deaths and upgrade costs lower it; the limit is summed afresh from the
 * points of the current location. Control points read both numbers back before they produce, so a
 * wrong count here changes production on the map.
 */
#include "game/battlefield/BasePlayer.h"

#include <algorithm>

#include "engine/core/Require.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/ControlPointChangeOwnerEvent.h"
#include "game/contracts/ControlPointStartUpgradeEvent.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/IUnitType.h"
#include "game/contracts/IncomeEvent.h"
#include "game/contracts/UnitDeadEvent.h"

namespace Project_Valdrum {

using namespace Events;

BasePlayer::BasePlayer(ColorRGBA color, ISessionManager* sessionManager, IEventBus* battleEventsBus)
    : _color(color) {
    _sessionManager = engine::Require(sessionManager, "sessionManager");
    _battleEventsBus = engine::Require(battleEventsBus, "battleEventsBus");
}

void BasePlayer::SetUnitType(IUnitType* unitType) {
    // Only a change from no type to a type sets the count. Swapping one type for another keeps the
    // running count, but setting null and then a type starts it again.
    if (unitType && !_unitType) {
        setUnitsCount(unitType->InitialCount());
    }
    _unitType = unitType;
}

// The tokens end the subscriptions in list order.
void BasePlayer::Clear() {
    subscribeIds.clear();
}

void BasePlayer::subscribeToBattle() {
    subscribeIds.push_back(_battleEventsBus->Subscribe(this, &BasePlayer::handleIncome));
    subscribeIds.push_back(_battleEventsBus->Subscribe(this, &BasePlayer::handleUnitDead));
    subscribeIds.push_back(_battleEventsBus->Subscribe(this, &BasePlayer::handleStartUpgrade));
    subscribeIds.push_back(_battleEventsBus->Subscribe(this, &BasePlayer::handleChangeOwner));
}

bool BasePlayer::owns(const IControlPoint* point) const {
    return point && point->Owner() == static_cast<const IPlayer*>(this);
}

void BasePlayer::handleIncome(const IncomeEvent& income) {
    if (owns(income.Source())) {
        _unitsCount = _unitsCount + income.Value();
    }
}

void BasePlayer::handleUnitDead(const UnitDeadEvent& dead) {
    // Compares the owner carried by the event, not the present owner of a point, so the loss goes
    // to the side the event names.
    if (dead.Owner() == static_cast<IPlayer*>(this)) {
        _unitsCount = _unitsCount - dead.Count();
    }
}

void BasePlayer::handleStartUpgrade(const ControlPointStartUpgradeEvent& upgrade) {
    if (owns(upgrade.Source())) {
        _unitsCount = _unitsCount - upgrade.Cost();
        RecalcMaxUnitsCount();
    }
}

// Each subscribed player recomputes on any capture, whoever is involved, because the loser's limit
// falls as the winner's rises.
void BasePlayer::handleChangeOwner(const ControlPointChangeOwnerEvent&) {
    RecalcMaxUnitsCount();
}

void BasePlayer::RecalcMaxUnitsCount() {
    // Starting from 0 also covers the early return: without a current location the limit stays 0,
    // and the player's points produce nothing.
    setUnitsMaxCount(0);
    const AbstractLocation* location = _sessionManager->CurrentLocation();
    if (!location) {
        return;
    }
    for (const AbstractControlPoint* point : location->ControlPoints()) {
        if (point->Owner() == static_cast<IPlayer*>(this)) {
            setUnitsMaxCount(UnitsMaxCount() + point->Garrison()->MaxCount());
        }
    }
}

void BasePlayer::setUnitsMaxCount(int value) {
    // The cap applies at each step of the sum: three points of 80 give 80, 160 and then 200
    // instead of 240.
    _unitsMaxCount = std::min(value, MAX_UNITS_COUNT);
}

}  // namespace Project_Valdrum
