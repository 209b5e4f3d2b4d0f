/*
 * Publishes four scene references under string ids, so others can ask for one particular object
 * and not just for its type. Describe links authored data to the fields, which must be filled
 * before InstallBindings reads them.
 */
#include "game/composition/SceneObjectsInstaller.h"

#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiCamera.h"
#include "game/input/MeshArrow.h"
#include "game/movement/UnitsHassler.h"

namespace Project_Valdrum {

void SceneObjectsInstaller::Describe(engine::TypeBuilder<SceneObjectsInstaller>& b) {
    b.Field("_gameCamera", &SceneObjectsInstaller::_gameCamera)
        .Field("_hudCamera", &SceneObjectsInstaller::_hudCamera)
        .Field("_unitsHassler", &SceneObjectsInstaller::_unitsHassler)
        .Field("_meshArrow", &SceneObjectsInstaller::_meshArrow);
}

void SceneObjectsInstaller::InstallBindings(engine::Container& container) {
    container.Bind<engine::Camera>(ID_GAME_CAMERA).FromInstance(_gameCamera);
    // This field holds the carrying object, so the UiCamera is looked up on it; the other fields
    // already point at what is bound.
    container.Bind<engine::UiCamera>(ID_HUD_CAMERA).FromComponentOn(_hudCamera);
    // By instance, so that the container injects it.
    container.Bind<UnitsHassler>(ID_HASSLER).FromInstance(_unitsHassler);
    container.Bind<MeshArrow>(ID_MESH_ARROW).FromInstance(_meshArrow);
}

}  // namespace Project_Valdrum
