/*
 * Supplies what sets a village apart from other control points: the unit type it produces, its
 * capacity and its production modifier, the last two derived from the level.
 */
#include "game/battlefield/Village.h"

#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "engine/resources/TypeBuilder.h"
#include "game/battlefield/UnitsDataBase.h"

namespace Project_Valdrum {

void Village::Describe(engine::TypeBuilder<Village>& b) {
    b.Base<ControlPoint>().Field("_unitProduces", &Village::_unitProduces);
}

void Village::Inject(engine::Container& c) {
    ControlPoint::Inject(c);
    c.Call(*this, &Village::Construct);
}

void Village::Construct(UnitsDataBase* unitsDataBase) {
    _unitsDataBase = engine::Require(unitsDataBase, "unitsDataBase");
}

IUnitType* Village::UnitProduces() const {
    // Only a successful search is remembered. The result points into the Units vector, so that
    // vector must not reallocate afterwards.
    if (!_unit && _unitsDataBase) {
        for (UnitType& unit : _unitsDataBase->Units) {
            if (unit.BonusType() == _unitProduces) {
                _unit = &unit;
                break;
            }
        }
    }
    return _unit;
}

void Village::recalcGarrisonCap() {
    Garrison()->SetMaxCount(5 + 5 * level());
}

void Village::recalcUnitProduceModifier() {
    const int l = level();
    // Level 2 still gives 1, level 3 gives 0.5 and level 5 gives 0.25. The guard avoids dividing
    // by zero at level 1.
    unitProduceModifier = l >= 2 ? 1.0f / static_cast<float>(l - 1) : 1.0f;
}

}  // namespace Project_Valdrum
