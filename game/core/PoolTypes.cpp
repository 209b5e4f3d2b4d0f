/*
 * Ties two pool classes to the string names by which scene data asks for them, so that the pools
 * can be created as components.
 */
#include "game/core/PoolTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/core/TowerProjectilePool.h"
#include "game/core/UpgradeFXPool.h"

namespace Project_Valdrum {

void PoolTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<UpgradeFXPool>("UpgradeFXPool");
    registry.RegisterComponent<TowerProjectilePool>("TowerProjectilePool");
}

}  // namespace Project_Valdrum
