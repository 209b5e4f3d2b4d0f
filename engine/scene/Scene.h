#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/LifeState.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Container;
class Runtime;

// A loaded scene: its root objects, the frame lists of its components, the objects waiting to
// be destroyed at the end of the frame, and its injection container.
class Scene {
  public:
    Scene(Runtime& runtime, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    Runtime& GetRuntime() const { return runtime_; }

    // A new active object, a root or a child of `parent` (which must be in this scene).
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // A root object by name, or a descendant by path ("Root/Child").
    GameObject* Find(std::string_view path) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    // Destroys the object and its tree at the end of the frame.
    void Destroy(GameObject* object);
    // Destroys at once: OnDisable, OnDestroy, then the objects are gone.
    void DestroyImmediate(GameObject* object);

    // While held back, new and (de)activated objects run no hooks; RunPendingHooks on the
    // tree catches up. Nested holds count.
    void HoldHooks() { ++hooksHeld_; }
    void ReleaseHooks() { --hooksHeld_; }
    bool HooksHeld() const { return hooksHeld_ > 0; }

    // The scene's injection container, set when the scene is wired; may be none.
    Container* GetContainer() const { return container_.get(); }
    void SetContainer(std::shared_ptr<Container> container) { container_ = std::move(container); }

    // Frame phases, called by the runtime.
    void RunStarts();
    void RunUpdates(float dt);
    void FlushDestroys();

    std::size_t UpdatingCount() const;

    // Objects move between scenes (to the persistent scene) through these.
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    void AdoptRoot(std::unique_ptr<GameObject> root);

  private:
    friend class GameObject;
    void QueueStart(Component& c);
    void RemoveFromFrame(Component& c);

    Runtime& runtime_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> updaters_;
    std::size_t updaterHoles_ = 0;
    std::vector<std::pair<GameObject*, std::shared_ptr<LifeState>>> pendingDestroy_;
    int hooksHeld_ = 0;
    bool destroying_ = false;
    std::shared_ptr<Container> container_;
};

}  // namespace engine
