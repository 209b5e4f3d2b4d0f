/*
 * Builds the object tree and decides when component hooks run. An object owns its children and
 * components, and activeInHierarchy_ caches its own flag combined with its parent's. Changes of
 * activity, attachment and held-back hooks lead to EnableComponent and DisableComponent, which use
 * the awake_, enabled_ and started_ flags to keep hooks from running twice. The scene holds lists
 * of raw component pointers, so moving a tree to another scene goes through SetSceneRecursive, and
 * deletion must be preceded by TearDown, which takes the components off those lists.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/InvalidOperationException.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Scheduler.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), transform_(*this) {}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr));
}

GameObject* GameObject::CreateChild(std::string name) {
    if (scene_) {
        return scene_->CreateGameObject(std::move(name), this);
    }
    std::unique_ptr<GameObject> child(new GameObject(std::move(name), nullptr));
    GameObject* raw = child.get();
    raw->parent_ = this;
    raw->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    return raw;
}

GameObject::~GameObject() {
    // Components go before the children and the transform they may point into.
    components_.clear();
    children_.clear();
}

// Templates, scenes with held hooks and torn-down objects run no activation hooks.
bool GameObject::HooksLive() const {
    return scene_ && !scene_->HooksHeld() && !tornDown_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RecomputeActive();
}

void GameObject::RecomputeActive() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // When the result is unchanged the children's cannot have changed either, so the walk stops:
    // an object switched off under an already inactive parent ends here.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    if (HooksLive()) {
        // Indexed because a hook may attach a component and reallocate the vector.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (now) {
                EnableComponent(*components_[i]);
            } else {
                DisableComponent(*components_[i]);
            }
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RecomputeActive();
    }
}

void GameObject::EnableComponent(Component& c) {
    if (!activeInHierarchy_ || !HooksLive()) {
        return;
    }
    if (!c.awake_) {
        c.awake_ = true;
        c.Awake();
        // Awake may have deactivated the object or torn it down, in which case OnEnable must wait
        // or not come.
        if (!activeInHierarchy_ || !HooksLive()) {
            return;
        }
    }
    if (!c.enabled_) {
        c.enabled_ = true;
        c.OnEnable();
        // Start comes once in a component's life, so re-enabling after it has run queues nothing.
        if (!c.started_) {
            scene_->QueueStart(c);
        }
    }
}

void GameObject::DisableComponent(Component& c) {
    if (!c.enabled_) {
        return;
    }
    c.enabled_ = false;
    c.OnDisable();
    scene_->GetRuntime().GetScheduler().StopAll(c);
}

void GameObject::RunPendingHooks() {
    if (!HooksLive()) {
        return;
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_) {
            EnableComponent(*components_[i]);
        } else {
            DisableComponent(*components_[i]);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RunPendingHooks();
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (HooksLive() && activeInHierarchy_) {
        EnableComponent(*raw);
    }
    return raw;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // Walks up from the new parent; meeting this object means the move would close a loop.
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            throw InvalidOperationException("An object cannot become a child of its own tree.");
        }
    }
    if (!parent_ && !scene_) {
        throw InvalidOperationException("A template root belongs to its holder and has no parent.");
    }
    if (parent && !parent->scene_ && scene_) {
        throw InvalidOperationException("A scene object cannot move into a template.");
    }
    // Read before the move, because the same local values give another world placement under a new
    // parent.
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene_->DetachRoot(this);
    }
    Scene* targetScene = parent ? parent->scene_ : scene_;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        targetScene->AdoptRoot(std::move(self));
    }
    if (targetScene != scene_) {
        SetSceneRecursive(targetScene);
    }
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 becomes a local scale of 3.
        transform_.SetLocalScale(scale / parentScale);
    }
    // Comes last, so that hooks see the final parent and placement.
    RecomputeActive();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    Scene* old = scene_;
    scene_ = scene;
    for (const auto& c : components_) {
        // Both are read first, since RemoveFromFrame resets them; that reset also lets QueueStart
        // accept the component again.
        const bool updating = c->updateSlot_ != static_cast<std::size_t>(-1);
        const bool queued = c->startQueued_;
        if (old) {
            old->RemoveFromFrame(*c);
        }
        if (scene) {
            if (updating) {
                c->updateSlot_ = scene->updaters_.size();
                scene->updaters_.push_back(c.get());
            }
            if (queued) {
                scene->QueueStart(*c);
            }
        }
    }
    for (const auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ == head) {
            if (slash == std::string_view::npos) {
                return child.get();
            }
            // For "Body/Flag" the child Body is asked for Flag; if it has none, the loop goes on
            // to the next sibling named Body.
            if (GameObject* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::MarkPersistent() {
    GameObject* root = this;
    while (root->parent_) {
        root = root->parent_;
    }
    if (!root->scene_) {
        return;
    }
    Scene& persistent = root->scene_->GetRuntime().GetScenes().PersistentScene();
    if (root->scene_ == &persistent) {
        return;
    }
    // Ownership moves first; SetSceneRecursive then carries the scene pointers and frame entries
    // over, while the active flags stay as they are.
    persistent.AdoptRoot(root->scene_->DetachRoot(root));
    root->SetSceneRecursive(&persistent);
}

bool GameObject::IsPersistent() const {
    return scene_ && scene_ == &scene_->GetRuntime().GetScenes().PersistentScene();
}

void GameObject::EndLives() {
    EndLife();
    for (const auto& c : components_) {
        c->EndLife();
    }
    for (const auto& child : children_) {
        child->EndLives();
    }
}

void GameObject::TearDown() {
    if (tornDown_) {
        return;
    }
    // Read before tornDown_ is set, since HooksLive is false from then on. With held hooks
    // OnDisable is skipped, but OnDestroy still runs.
    const bool live = scene_ && !scene_->HooksHeld();
    tornDown_ = true;
    if (live) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.enabled_) {
                c.enabled_ = false;
                c.OnDisable();
            }
        }
    }
    // Children are torn down between this object's OnDisable and OnDestroy, so their OnDestroy
    // runs before the parent's.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->TearDown();
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // A component that was never awake gets no OnDestroy.
        if (c.awake_ && scene_) {
            c.OnDestroy();
        }
    }
    if (scene_) {
        // Done after the hooks, so that routines and starts they leave behind are removed too
        // before the components are deleted.
        for (const auto& c : components_) {
            scene_->GetRuntime().GetScheduler().StopAll(*c);
            scene_->RemoveFromFrame(*c);
        }
    }
}

}  // namespace engine
