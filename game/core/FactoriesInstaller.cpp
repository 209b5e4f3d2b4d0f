/*
 * Binds the player, unit and marching-group factories to their concrete classes in the dependency
 * container, so that code asking for one of these contracts need not name the class behind it.
 * Swapping a factory means changing its line here.
 */
#include "game/core/FactoriesInstaller.h"

#include "engine/di/Container.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/PlayerFactory.h"
#include "game/core/IEventBus.h"
#include "game/core/IPlayerFactory.h"
#include "game/core/ISessionManager.h"
#include "game/core/IUnitGroupsFactory.h"
#include "game/core/IUnitsFactory.h"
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
