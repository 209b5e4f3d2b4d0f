/*
 * Hands out marching units by name key and takes them back for reuse. Construct must run first: it
 * fills the template map and gives each key in it an idle queue. Obtain looks the key up in the
 * templates, then draws on that queue before making a new instance, and Release finds the queue
 * again through the unit's group.
 */
#include "game/movement/UnitsPool.h"

#include "engine/core/DuplicateKeyException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/core/Require.h"
#include "engine/core/TypeName.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/battlefield/UnitsViewsDatabase.h"
#include "game/contracts/IUnitType.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsGroup.h"

namespace Project_Valdrum {

void UnitsPool::Inject(engine::Container& c) {
    c.Call(*this, &UnitsPool::Construct);
}

void UnitsPool::Construct(UnitsViewsDatabase* unitsViewDataBase) {
    engine::Require(unitsViewDataBase, "unitsViewDataBase");
    // Filled aside, so that a bad table leaves the pool as it was.
    PoolSupport::ReferenceMap<UnitInGroup> referenceMap;
    for (const UnitInfo& info : unitsViewDataBase->Units()) {
        if (info.Bonus() == BonusTypes::PEASANT) {
            continue;
        }
        engine::GameObject* original = info.Template();
        UnitInGroup* unit = original ? original->GetComponent<UnitInGroup>() : nullptr;
        if (!unit) {
            throw engine::MissingComponentException("The marching unit template of '" +
                                                    info.NameKey() + "' has no " +
                                                    engine::TypeName<UnitInGroup>() + " component");
        }
        // The throw comes before any member is assigned, so after a duplicate key the previous
        // templates and queues still stand.
        if (!referenceMap.emplace(info.NameKey(), unit).second) {
            throw engine::DuplicateKeyException(
                "An item with the same key has already been added. Key: " + info.NameKey());
        }
    }
    _unitsViewDataBase = unitsViewDataBase;
    _referenceMap = std::move(referenceMap);
    // Obtain dereferences its queue lookup unchecked, so every template key needs a queue here.
    // try_emplace leaves an existing queue alone, so units already idle survive a second
    // Construct.
    for (const auto& entry : _referenceMap) {
        pools.try_emplace(entry.first);
    }
}

UnitInGroup* UnitsPool::Obtain(std::string_view objectName) {
    return Obtain(objectName, nullptr);
}

UnitInGroup* UnitsPool::Obtain(std::string_view nameKey, engine::Transform* parent) {
    auto original = _referenceMap.find(nameKey);
    if (original == _referenceMap.end()) {
        throw PoolSupport::NotSupported(nameKey, engine::TypeName<UnitInGroup>());
    }
    // Only template keys get this far, and Construct made a queue for each. A null result means
    // nothing is idle, and a new unit is made below.
    if (UnitInGroup* idle = PoolSupport::TakeOldest(pools.find(nameKey)->second)) {
        idle->gameObject().SetActive(true);
        return idle;
    }
    engine::GameObject& under = parent ? parent->gameObject() : gameObject();
    UnitInGroup* made = PoolSupport::MakeInstance(*original->second, under);
    made->gameObject().SetActive(true);
    return made;
}

void UnitsPool::Release(UnitInGroup* obj) {
    engine::Require(obj, "obj");
    // The key is read from the group's unit type, so the unit must still belong to its group when
    // it is released.
    IUnitType* unit = obj->Group()->Unit();
    auto idle = pools.find(unit->NameKey());
    if (idle == pools.end()) {
        throw PoolSupport::NotSupported(engine::TypeName(typeid(*unit)),
                                        engine::TypeName<UnitInGroup>());
    }
    // A unit made under a caller's parent would otherwise wait there instead of under the pool.
    obj->gameObject().SetParent(&gameObject());
    PoolSupport::Park(*obj, idle->second);
}

void UnitsPool::Clear() {
    // Only the contents go; the queues keep their keys, so Obtain and Release still work
    // afterwards.
    for (auto& [key, idle] : pools) {
        PoolSupport::DestroyAll(idle);
    }
}

}  // namespace Project_Valdrum
