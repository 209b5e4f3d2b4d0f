#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A node of a scene: name, layer, active flag, parent and children, a transform and
// components. A scene object owns its children and its components. An object that is not in a
// scene (a template) never runs hooks.
class GameObject final : public Object {
  public:
    // A template object, outside any scene.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation runs OnEnable (and Awake the first time) on the components of this object and
    // its active children; deactivation runs OnDisable and stops their routines.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Transform& transform() { return transform_; }

    Scene* GetScene() const { return scene_; }
    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const { return children_.at(index).get(); }
    // A new active child: in this object's scene, or part of the same template when detached.
    GameObject* CreateChild(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // Moves this object under a new parent (none: a root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept.
    // Room for this many children, so that taking them in later allocates nothing.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Finds a descendant by a path of names ("Body/Flag"); names compare as written.
    GameObject* Find(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string Path() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Takes a component made elsewhere (a factory); runs its hooks if the object is live.
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            // A component of exactly that class is told by its type's name, which is one string
            // in the program, without walking the class tree.
            if constexpr (requires { static_cast<T*>(c.get()); }) {
                const Component& component = *c;
                if (typeid(component).name() == typeid(T).name()) {
                    return static_cast<T*>(c.get());
                }
            }
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    // This object first, then its children depth first. Without includeInactive only objects
    // that are active in the hierarchy are searched (this one included).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    // Keeps this object's whole tree alive when another scene is loaded.
    void MarkPersistent();
    bool IsPersistent() const;
    bool IsPendingDestroy() const { return pendingDestroy_; }

    // Ends the current life of the object, its components and children: weak references
    // taken before read as gone. Pools call it when an instance comes back.
    void EndLives();

    // Runs the hooks the object tree owes: Awake and OnEnable for components of objects that
    // are active in the hierarchy, OnDisable for those that are not. Used after a tree was
    // built with the scene's hooks held back (template instantiation).
    void RunPendingHooks();

  private:
    friend class Scene;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        for (const auto& child : children_) {
            child->CollectInChildren(out, includeInactive);
        }
    }

    GameObject(std::string name, Scene* scene);
    void RecomputeActive();
    void SetSceneRecursive(Scene* scene);
    // None, or a parent chain that neither moves, turns nor scales.
    static bool Unplaced(const GameObject* parent);
    bool HooksLive() const;
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    // Unhooks the tree before it is deleted: OnDisable, OnDestroy, routines, frame slots.
    void TearDown();

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool tornDown_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
