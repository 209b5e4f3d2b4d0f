/*
 * Loads the configured scene on Start, or when LoadScene is called if loading is manual.
 */
#include "game/values/SceneLoader.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/values/TextForm.h"

namespace Quillet::Extensions {

void SceneLoader::Start() {
    if (!_loadManually) {
        LoadScene();
    }
}

void SceneLoader::LoadScene() {
    engine::SceneManager& scenes = runtime().GetScenes();
    // An empty name is logged and nothing is loaded; the message copes with there being no active
    // scene.
    if (_sceneNameOrIndex.empty()) {
        const engine::Scene* active = scenes.ActiveScene();
        runtime().GetLog().Error(
            "New scene can not be load because the new scene name is empty! Current scene: " +
            (active ? active->Name() : std::string()));
        return;
    }
    // The number form is tried first, so "3" means build index 3, not a scene called "3".
    if (const auto buildIndex = Security::TextForm::TryParse<int>(_sceneNameOrIndex)) {
        scenes.LoadScene(*buildIndex);
    } else {
        scenes.LoadScene(_sceneNameOrIndex);
    }
}

}  // namespace Quillet::Extensions
