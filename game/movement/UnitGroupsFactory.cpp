/*
 * Creates a scene object for each marching group, puts a UnitsGroup on it and hands that the
 * services checked once in the constructor. Create returns a group already on the move, or
 * destroys the object and passes the error on.
 */
#include "game/movement/UnitGroupsFactory.h"

#include "engine/core/Require.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/contracts/IPath.h"
#include "game/movement/UnitsFactory.h"
#include "game/movement/UnitsGroup.h"
#include "game/movement/UnitsPool.h"

namespace Project_Valdrum {

UnitGroupsFactory::UnitGroupsFactory(UnitsPool* unitsPool, IUnitsFactory* unitsFactory,
                                     Events::IEventBus* battleEventsBus,
                                     ISessionManager* sessionManager)
    : _unitsPool(unitsPool),
      _unitsFactory(unitsFactory),
      _battleEventsBus(battleEventsBus),
      _sessionManager(sessionManager) {
    engine::Require(unitsPool, "unitsPool");
    engine::Require(unitsFactory, "unitsFactory");
    engine::Require(battleEventsBus, "battleEventsBus");
    engine::Require(sessionManager, "sessionManager");
}

IUnitsGroup* UnitGroupsFactory::Create(IPlayer* owner, IUnitType* unit, std::unique_ptr<IPath> path,
                                       int count) {
    // The scene is asked of the pool on each call, so a group lands where the pool lives now.
    engine::Scene& scene = *_unitsPool->gameObject().GetScene();
    engine::GameObject* object = scene.CreateGameObject("UnitsGroup");
    object->SetLayer(UnitsFactory::UNITS_LAYER);
    auto* group = object->AddComponent<UnitsGroup>();
    try {
        // Units start leaving inside this call, so the object gets its layer before it. The path
        // is handed over here and does not come back to the caller on failure.
        group->Construct(owner, unit, std::move(path), count, _unitsPool, _unitsFactory,
                         _battleEventsBus, _sessionManager);
    } catch (...) {
        // A group that cannot march is not left behind.
        scene.DestroyImmediate(object);
        throw;
    }
    return group;
}

}  // namespace Project_Valdrum
