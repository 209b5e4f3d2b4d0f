#pragma once

#include <string>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace Quillet::Extensions {

// Loads another scene, by build number when the setting is a whole number, else by name; on
// start unless it is to be loaded manually.
class SceneLoader : public engine::Component {
  public:
    const std::string& SceneNameOrIndex() const { return _sceneNameOrIndex; }
    void SetSceneNameOrIndex(std::string value) { _sceneNameOrIndex = std::move(value); }
    // Authoring setting: wait for LoadScene instead of loading on start.
    bool LoadManually() const { return _loadManually; }
    void SetLoadManually(bool value) { _loadManually = value; }

    void Start() override;
    void LoadScene();

    static void Describe(engine::TypeBuilder<SceneLoader>& b) {
        b.Field("_sceneNameOrIndex", &SceneLoader::_sceneNameOrIndex)
            .Field("_loadManually", &SceneLoader::_loadManually);
    }

  private:
    std::string _sceneNameOrIndex;
    bool _loadManually = false;
};

}  // namespace Quillet::Extensions
