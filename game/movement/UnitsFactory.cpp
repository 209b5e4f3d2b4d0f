/*
 * Takes a unit of the group's type from the pool, places it under the group's object and joins it
 * to the group.
 */
#include "game/movement/UnitsFactory.h"

#include "engine/core/Require.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/contracts/IUnitType.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsGroup.h"
#include "game/movement/UnitsPool.h"

namespace Project_Valdrum {

UnitsFactory::UnitsFactory(UnitsPool* pool, Events::IEventBus* battleEventsBus)
    : _pool(pool), _battleEventsBus(battleEventsBus) {
    engine::Require(pool, "pool");
    engine::Require(battleEventsBus, "battleEventsBus");
}

UnitInGroup* UnitsFactory::CreateUnit(UnitsGroup* group, Vec3 unitPosition) {
    engine::GameObject& groupObject = group->gameObject();
    UnitInGroup* unit = _pool->Obtain(group->Unit()->NameKey(), &groupObject.GetTransform());
    engine::GameObject& unitObject = unit->gameObject();
    unitObject.SetParent(&groupObject);
    // A world position, set after the parent so that the change of parent cannot shift it.
    unitObject.GetTransform().SetPosition(unitPosition);
    unitObject.SetLayer(UNITS_LAYER);
    // Comes last, with the unit already in its place; it copies the group's path, so the group
    // must still have one.
    unit->Construct(group, _battleEventsBus);
    return unit;
}

}  // namespace Project_Valdrum
