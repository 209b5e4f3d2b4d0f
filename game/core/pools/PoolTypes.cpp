/*
 * Registers the upgrade effect pool under the string name that scene data uses for it.
 */
#include "game/core/pools/PoolTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/core/pools/UpgradeFXPool.h"

namespace Project_Valdrum {

void PoolTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<UpgradeFXPool>("UpgradeFXPool");
}

}  // namespace Project_Valdrum
