#include "game/core/SceneObjectsInstaller.h"

#include "engine/di/Container.h"
#include "game/movement/UnitsHassler.h"

namespace Project_Valdrum {

void SceneObjectsInstaller::Describe(engine::TypeBuilder<SceneObjectsInstaller>& b) {
    b.Field("_unitsHassler", &SceneObjectsInstaller::_unitsHassler);
}

void SceneObjectsInstaller::InstallBindings(engine::Container& container) {
    // By instance, so that the container injects it.
    container.Bind<UnitsHassler>(ID_HASSLER).FromInstance(_unitsHassler);
}

}  // namespace Project_Valdrum
