/*
 * Maps three factory contracts to concrete classes, so code that asks the container for a contract
 * need not know which class serves it. Replacing an implementation means changing its Bind line
 * here, provided the new class implements the same contract.
 */
#include "game/composition/FactoriesInstaller.h"

#include "engine/di/Container.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/PlayerFactory.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/IPlayerFactory.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/IUnitGroupsFactory.h"
#include "game/contracts/IUnitsFactory.h"
#include "game/movement/UnitGroupsFactory.h"
#include "game/movement/UnitsFactory.h"
#include "game/movement/UnitsPool.h"

namespace Project_Valdrum {

void FactoriesInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IPlayerFactory>().To<PlayerFactory>();
    container.Bind<IUnitsFactory>().To<UnitsFactory>();
    container.Bind<IUnitGroupsFactory>().To<UnitGroupsFactory>();
}

}  // namespace Project_Valdrum
