#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "game/values/ebool.h"
#include "game/values/eint.h"

namespace Project_Valdrum {

class IUnitType;

// The units a control point holds: a unit type, a count, a capacity and a health pool that turns
// damage into dead units. It rejects nothing: counts are clamped or added as they come, and
// nothing here keeps the count within the capacity (production does that).
class ControlPointGarrison : public engine::Object {
  public:
    // The most units authored data may put anywhere (a starting count, an income): sums of
    // counts stay far within an int.
    static constexpr int MAX_COUNT = 1000000;

    ControlPointGarrison(IUnitType* unit, std::optional<int> count = std::nullopt,
                         std::optional<int> maxCount = std::nullopt);
    ~ControlPointGarrison() override = default;

    IUnitType* Unit() const { return _unit; }
    // Health of one unit here.
    float UnitHealth() const;
    // The pool; filled from the count on first touch, unbounded either way.
    float Health() const;
    void SetHealth(float value);
    int UnitsCount() const;
    const Quillet::SmartVariables::eint& MaxCount() const { return _maxCount; }
    // The count is left alone, even above the new capacity.
    void SetMaxCount(int count) { _maxCount = count; }
    // A wounded unit settled here; nothing reads it.
    void SetHasInjured(bool value) { _hasInjured = value; }

    virtual void Add(int count);
    virtual void Remove(int count);
    // Killed units have left the pool through the damage already, so isKill leaves it alone.
    void Remove(int count, bool isKill);
    // Damage arrives negative; every whole unit health the pool falls past is a dead unit.
    void TakeDamage(int damageValue);
    void KillUnits(int count);

    // Raised with the new count on every write of it, also when it did not change.
    engine::Event<engine::Object*, int>& OnChangeCount() { return _onChangeCount; }
    // Raised with the number of units that damage actually killed.
    engine::Event<engine::Object*, int>& OnUnitsDead() { return _onUnitsDead; }

  protected:
    void setUnit(IUnitType* unit) { _unit = unit; }

  private:
    void setUnitsCount(int value);

    IUnitType* _unit;
    int _initialCount = 0;
    mutable std::optional<Quillet::SmartVariables::eint> _unitsCount;
    mutable std::optional<float> _health;
    Quillet::SmartVariables::eint _maxCount = 0;
    Quillet::SmartVariables::ebool _hasInjured = false;
    engine::Event<engine::Object*, int> _onChangeCount;
    engine::Event<engine::Object*, int> _onUnitsDead;
};

}  // namespace Project_Valdrum
