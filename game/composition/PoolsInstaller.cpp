#include "game/composition/PoolsInstaller.h"

#include "engine/di/Container.h"
#include "game/defence/TowerProjectilePool.h"
#include "game/movement/UnitsPool.h"
#include "game/presentation/UpgradeFXPool.h"

namespace Project_Valdrum {

void PoolsInstaller::InstallBindings(engine::Container& container) {
    container.Bind<TowerProjectilePool>().FromComponentOn(_towerProjectilesPool);
    container.Bind<UnitsPool>().FromComponentOn(_unitsPool);
    container.Bind<IUpgradeFXPool>().To<UpgradeFXPool>().FromComponentOn(_upgradeFXPool);
}

}  // namespace Project_Valdrum
