/*
 * Publishes the scene's pools to the container by binding the pool component found on each
 * referenced object. The references come from authored data through Describe, so they must be
 * filled before InstallBindings runs.
 */
#include "game/composition/PoolsInstaller.h"

#include "engine/di/Container.h"
#include "game/defence/TowerProjectilePool.h"
#include "game/movement/UnitsPool.h"
#include "game/presentation/BattleProjectorsPool.h"
#include "game/presentation/HUDCastleHealthPool.h"
#include "game/presentation/HUDControlPointsPool.h"
#include "game/presentation/HUDTextPool.h"
#include "game/presentation/HUDUnitsGroupPool.h"
#include "game/presentation/UpgradeFXPool.h"

namespace Project_Valdrum {

void PoolsInstaller::InstallBindings(engine::Container& container) {
    container.Bind<HUDTextPool>().FromComponentOn(_hudTextsPool);
    container.Bind<HUDControlPointsPool>().FromComponentOn(_hudControlPointsPool);
    container.Bind<HUDCastleHealthPool>().FromComponentOn(_hudCastleHealthPool);
    container.Bind<BattleProjectorsPool>().FromComponentOn(_battleProjectorsPool);
    container.Bind<TowerProjectilePool>().FromComponentOn(_towerProjectilesPool);
    container.Bind<UnitsPool>().FromComponentOn(_unitsPool);
    container.Bind<HUDUnitsGroupPool>().FromComponentOn(_hudUnitsGroupPool);
    // Bound under its interface, unlike the pools above, so users must ask for IUpgradeFXPool;
    // this line does not bind UpgradeFXPool as a key of its own.
    container.Bind<IUpgradeFXPool>().To<UpgradeFXPool>().FromComponentOn(_upgradeFXPool);
}

}  // namespace Project_Valdrum
