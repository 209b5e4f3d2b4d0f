#include "game/battlefield/BasePlayer.h"

#include <algorithm>

#include "engine/core/ArgumentNullException.h"
#include "engine/core/WeakRef.h"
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
    if (!sessionManager) {
        throw engine::ArgumentNullException("sessionManager");
    }
    if (!battleEventsBus) {
        throw engine::ArgumentNullException("battleEventsBus");
    }
    _sessionManager = sessionManager;
    _battleEventsBus = battleEventsBus;
}

void BasePlayer::SetUnitType(IUnitType* unitType) {
    if (unitType && !_unitType) {
        setUnitsCount(unitType->InitialCount());
    }
    _unitType = unitType;
}

void BasePlayer::Clear() {
    for (const engine::Guid& id : subscribeIds) {
        _battleEventsBus->Unsubscribe(id);
    }
    subscribeIds.clear();
}

void BasePlayer::subscribeToBattle() {
    // A player dropped without Clear must not be called back by the bus.
    const engine::WeakRef<BasePlayer> self(this);
    const auto forward = [self](void (BasePlayer::*handler)(const ICommonEvent&)) {
        return [self, handler](const ICommonEvent& e) {
            if (BasePlayer* player = self.Get()) {
                (player->*handler)(e);
            }
        };
    };
    subscribeIds.push_back(
        _battleEventsBus->Subscribe<IncomeEvent>(forward(&BasePlayer::handleIncome)));
    subscribeIds.push_back(
        _battleEventsBus->Subscribe<UnitDeadEvent>(forward(&BasePlayer::handleUnitDead)));
    subscribeIds.push_back(_battleEventsBus->Subscribe<ControlPointStartUpgradeEvent>(
        forward(&BasePlayer::handleStartUpgrade)));
    subscribeIds.push_back(_battleEventsBus->Subscribe<ControlPointChangeOwnerEvent>(
        forward(&BasePlayer::handleChangeOwner)));
}

bool BasePlayer::owns(const IControlPoint* point) const {
    return point && point->Owner() == static_cast<const IPlayer*>(this);
}

void BasePlayer::handleIncome(const ICommonEvent& e) {
    const auto& income = static_cast<const IncomeEvent&>(e);
    if (owns(income.Source())) {
        _unitsCount = _unitsCount + income.Value();
    }
}

void BasePlayer::handleUnitDead(const ICommonEvent& e) {
    const auto& dead = static_cast<const UnitDeadEvent&>(e);
    if (dead.Owner() == static_cast<IPlayer*>(this)) {
        _unitsCount = _unitsCount - dead.Count();
    }
}

void BasePlayer::handleStartUpgrade(const ICommonEvent& e) {
    const auto& upgrade = static_cast<const ControlPointStartUpgradeEvent&>(e);
    if (owns(upgrade.Source())) {
        _unitsCount = _unitsCount - upgrade.Cost();
        RecalcMaxUnitsCount();
    }
}

void BasePlayer::handleChangeOwner(const ICommonEvent&) {
    RecalcMaxUnitsCount();
}

void BasePlayer::RecalcMaxUnitsCount() {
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
    _unitsMaxCount = std::min(value, MAX_UNITS_COUNT);
}

}  // namespace Project_Valdrum
