#include "game/core/PoolsInstaller.h"

#include "engine/di/Container.h"
#include "game/core/UpgradeFXPool.h"

namespace Project_Valdrum {

void PoolsInstaller::InstallBindings(engine::Container& container) {
    container.Bind<UpgradeFXPool>().FromComponentOn(_upgradeFXPool);
}

}  // namespace Project_Valdrum
