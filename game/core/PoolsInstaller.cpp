/*
 * Makes three pools available by type. Each binding points at the component on an object this
 * installer holds, so the pool in the scene is the one used.
 */
#include "game/core/PoolsInstaller.h"

#include "engine/di/Container.h"
#include "game/core/TowerProjectilePool.h"
#include "game/core/UpgradeFXPool.h"
#include "game/movement/UnitsPool.h"

namespace Project_Valdrum {

void PoolsInstaller::InstallBindings(engine::Container& container) {
    container.Bind<TowerProjectilePool>().FromComponentOn(_towerProjectilesPool);
    container.Bind<UnitsPool>().FromComponentOn(_unitsPool);
    container.Bind<UpgradeFXPool>().FromComponentOn(_upgradeFXPool);
}

}  // namespace Project_Valdrum
