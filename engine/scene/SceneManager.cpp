/*
 * Keeps one replaceable active scene beside a persistent one that loads leave alone. Requests by
 * name become build indices, and deferred requests only store an index until ProcessPendingLoad
 * passes it to LoadSceneNow, which does the actual swap.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/ArgumentException.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), persistent_(std::make_unique<Scene>(runtime, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
    active_.reset();
    persistent_.reset();
}

void SceneManager::CheckIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        throw ArgumentException("Scene with build index " + std::to_string(buildIndex) +
                                " is not in the build list (it holds " +
                                std::to_string(buildList_.size()) + " scenes)");
    }
}

// Linear search: when two entries share a name, the lower index wins.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    // Checked at the request, so a bad index throws to the caller and an earlier request stays in
    // place.
    CheckIndex(buildIndex);
    pending_ = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        throw ArgumentException("Scene '" + name + "' is not in the build list");
    }
    LoadScene(index);
}

void SceneManager::LoadSceneNow(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        throw ArgumentException("Scene '" + name + "' is not in the build list");
    }
    LoadSceneNow(index);
}

void SceneManager::LoadSceneNow(int buildIndex) {
    CheckIndex(buildIndex);
    // Cleared before the teardown and the populator run, so a request made during this load waits
    // for the next ProcessPendingLoad.
    pending_.reset();
    active_.reset();
    const SceneInfo& info = buildList_[static_cast<std::size_t>(buildIndex)];
    // Set before the populator runs, so ActiveScene() already gives the new scene to it and to the
    // listeners.
    active_ = std::make_unique<Scene>(runtime_, info.name, buildIndex);
    if (populator_) {
        populator_(*active_, info);
    }
    OnSceneLoaded.Raise(buildIndex);
}

Scene& SceneManager::CreateEmptyScene(const std::string& name) {
    active_.reset();
    active_ = std::make_unique<Scene>(runtime_, name, -1);
    return *active_;
}

void SceneManager::ProcessPendingLoad() {
    if (pending_) {
        LoadSceneNow(*pending_);
    }
}

}  // namespace engine
