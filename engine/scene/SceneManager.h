#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneInfo.h"

namespace engine {

class Runtime;

// The build list of scenes (build index → name and template), the active scene, the
// persistent scene whose objects survive loads, and loading by index or name.
class SceneManager {
  public:
    // Fills a freshly made scene from its build entry (templates, injection); set by the app.
    using Populator = std::function<void(Scene&, const SceneInfo&)>;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    void SetBuildList(std::vector<SceneInfo> scenes) { buildList_ = std::move(scenes); }
    const std::vector<SceneInfo>& BuildList() const { return buildList_; }
    void SetPopulator(Populator populator) { populator_ = std::move(populator); }

    // Loads at the end of the current frame; the last request of a frame wins.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    // Loads at once (start-up, tests).
    void LoadSceneNow(int buildIndex);
    void LoadSceneNow(const std::string& name);
    // Index of a scene name in the build list, or -1.
    int BuildIndexOf(const std::string& name) const;

    Scene* ActiveScene() const { return active_.get(); }
    Scene& PersistentScene() { return *persistent_; }
    // A scene that is not in the build list (tests, tools); replaces the active one.
    Scene& CreateEmptyScene(const std::string& name);

    // Raised after a scene was loaded and populated, with its build index.
    Event<int> OnSceneLoaded;

    // Called by the runtime at the end of a frame.
    void ProcessPendingLoad();

  private:
    void CheckIndex(int buildIndex) const;

    Runtime& runtime_;
    std::vector<SceneInfo> buildList_;
    Populator populator_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::optional<int> pending_;
};

}  // namespace engine
