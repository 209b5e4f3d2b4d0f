#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/SubscriptionToken.h"
#include "game/values/eint.h"

namespace Project_Valdrum {

class ISessionManager;

class IControlPoint;

namespace Events {
class ControlPointChangeOwnerEvent;
class ControlPointStartUpgradeEvent;
class IEventBus;
class IncomeEvent;
class UnitDeadEvent;
}  // namespace Events

// What every side has: its colour, its unit type and the two numbers that bound its production.
// UnitsCount is a running count kept from the battle bus; UnitsMaxCount the sum of the capacities
// of the points it owns, at most 200, recomputed on every change of owner and on each upgrade
// one of its points starts.
class BasePlayer : public engine::Object, public IPlayer {
  public:
    static constexpr int MAX_UNITS_COUNT = 200;

    ~BasePlayer() override = default;

    void SetIsGameOwner(bool isGameOwner) override { _isGameOwner = isGameOwner; }
    IUnitType* UnitType() const override { return _unitType; }
    // The first unit type a player gets sets its count to that type's InitialCount.
    void SetUnitType(IUnitType* unitType) override;
    ColorRGBA Color() const override { return _color; }
    int UnitsCount() const override { return _unitsCount; }
    int UnitsMaxCount() const override { return _unitsMaxCount; }
    // Drops every bus subscription of this player; it hears no battle event afterwards.
    void Clear() override;

  protected:
    BasePlayer(ColorRGBA color, ISessionManager* sessionManager,
               Events::IEventBus* battleEventsBus);

    // The four bus subscriptions of a side that fights; the neutral side makes none.
    void subscribeToBattle();
    virtual void RecalcMaxUnitsCount();

    // No bounds: the count can go below zero.
    void setUnitsCount(int value) { _unitsCount = value; }
    void setUnitsMaxCount(int value);

    Events::IEventBus* battleEventsBus() const { return _battleEventsBus; }
    ISessionManager* sessionManager() const { return _sessionManager; }

    // The player's bus subscriptions: each ends when its token goes.
    std::vector<Events::SubscriptionToken> subscribeIds;

  private:
    bool owns(const IControlPoint* point) const;
    void handleIncome(const Events::IncomeEvent& income);
    void handleUnitDead(const Events::UnitDeadEvent& dead);
    void handleStartUpgrade(const Events::ControlPointStartUpgradeEvent& upgrade);
    void handleChangeOwner(const Events::ControlPointChangeOwnerEvent& change);

    bool _isGameOwner = false;
    IUnitType* _unitType = nullptr;
    Quillet::SmartVariables::eint _unitsCount = 0;
    Quillet::SmartVariables::eint _unitsMaxCount = 80;
    ColorRGBA _color;
    Events::IEventBus* _battleEventsBus = nullptr;
    ISessionManager* _sessionManager = nullptr;
};

}  // namespace Project_Valdrum
