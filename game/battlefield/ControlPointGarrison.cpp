/*
 * Couples a unit count with a health pool, each filled on first read and kept afterwards. Damage
 * goes to the pool first; TakeDamage then turns the drop into kills, and KillUnits lowers the
 * count through Remove and reports the loss. Every count write passes through setUnitsCount, which
 * keeps the change event in step.
 */
#include "game/battlefield/ControlPointGarrison.h"

#include <algorithm>

#include "game/contracts/IUnitType.h"
#include "game/values/TruncateToInt.h"

namespace Project_Valdrum {

using Quillet::SmartVariables::TruncateToInt;

ControlPointGarrison::ControlPointGarrison(IUnitType* unit, std::optional<int> count,
                                           std::optional<int> maxCount)
    : _unit(unit) {
    if (count) {
        setUnitsCount(*count);
    }
    if (maxCount) {
        _maxCount = *maxCount;
    }
    _hasInjured = false;
}

float ControlPointGarrison::UnitHealth() const {
    return static_cast<float>(_unit->Health() * _unit->GetPowerModifier(BattleTypes::DEFENCE));
}

float ControlPointGarrison::Health() const {
    if (!_health) {
        _health = static_cast<float>(UnitsCount()) * UnitHealth();
    }
    return *_health;
}

void ControlPointGarrison::SetHealth(float value) {
    _health = value;
}

int ControlPointGarrison::UnitsCount() const {
    if (!_unitsCount) {
        _unitsCount.emplace(_initialCount);
    }
    return *_unitsCount;
}

void ControlPointGarrison::setUnitsCount(int value) {
    _unitsCount.emplace(value);
    _onChangeCount.Raise(this, value);
}

void ControlPointGarrison::Add(int count) {
    setUnitsCount(UnitsCount() + count);
    SetHealth(Health() + UnitHealth() * static_cast<float>(count));
}

void ControlPointGarrison::Remove(int count) {
    Remove(count, false);
}

void ControlPointGarrison::Remove(int count, bool isKill) {
    // A negative count removes nothing and a large one stops at the units present. The inner max
    // keeps the upper bound from dropping below 0, which std::clamp does not allow.
    const int c = std::clamp(count, 0, std::max(0, UnitsCount()));
    setUnitsCount(UnitsCount() - c);
    if (!isKill) {
        SetHealth(Health() - UnitHealth() * static_cast<float>(c));
    }
}

void ControlPointGarrison::TakeDamage(int damageValue) {
    const float h0 = Health();
    const float u0 = UnitHealth();
    SetHealth(Health() + static_cast<float>(damageValue));
    const float h1 = Health();
    const float u1 = UnitHealth();
    // With unit health 100 and a pool of 300, damage -50 leaves 250: 3 - 2 = 1 kill. Another -50
    // leaves 200: 2 - 2 = 0.
    const int kills = TruncateToInt(h0 / u0) - TruncateToInt(h1 / u1);
    if (kills > 0) {
        KillUnits(kills);
    }
}

void ControlPointGarrison::KillUnits(int count) {
    const int before = UnitsCount();
    Remove(count, true);
    // The difference is reported because Remove may clamp: 8 kills asked of 5 units raise 5.
    _onUnitsDead.Raise(this, before - UnitsCount());
}

}  // namespace Project_Valdrum
