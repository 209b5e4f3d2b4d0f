#include "game/core/FactoriesInstaller.h"

#include "engine/di/Container.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/PlayerFactory.h"
#include "game/core/IEventBus.h"
#include "game/core/IPlayerFactory.h"
#include "game/core/ISessionManager.h"

namespace Project_Valdrum {

void FactoriesInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IPlayerFactory>().To<PlayerFactory>();
}

}  // namespace Project_Valdrum
