/*
 * Binds IAiController so that every resolve creates an AiController component on a game object of
 * its own.
 */
#include "game/composition/AiInstaller.h"

#include "engine/di/Container.h"
#include "game/ai/AiController.h"

namespace Project_Valdrum {

void AiInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IAiController>()
        .To<AiController>()
        .FromNewComponentOnNewGameObject()
        .AsTransient();
}

}  // namespace Project_Valdrum
