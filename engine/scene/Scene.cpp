/*
 * Owns the root objects and runs their components' share of the frame. A component enabled for the
 * first time waits in pendingStarts_; RunStarts calls its Start and gives it a slot in updaters_,
 * which RunUpdates walks. Destroy only queues an object, and FlushDestroys later tears it down and
 * deletes it through DestroyImmediate. Hooks may add or remove components while these lists are
 * walked, so the loops go by index and removal leaves a null entry instead of shifting the others.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Runtime.h"

namespace engine {

namespace {
// Matches the initial value of Component::updateSlot_, meaning the component is not in updaters_.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
constexpr std::size_t kDestroysAFrame = 64;
}  // namespace

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex) {
    // Room for the destroys of a busy frame.
    pendingDestroy_.reserve(kDestroysAFrame);
}

Scene::~Scene() {
    destroying_ = true;
    // Tests the list anew each time, so roots that destroy hooks create or remove are accounted
    // for.
    while (!roots_.empty()) {
        DestroyImmediate(roots_.back().get());
    }
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), this));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        // The parent's scene wins over this one, so the child starts in the same scene as its
        // parent.
        raw->scene_ = parent->scene_;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

GameObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() == head) {
            if (slash == std::string_view::npos) {
                return root.get();
            }
            if (GameObject* found = root->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_ || object->tornDown_) {
        return;
    }
    if (object->scene_ && object->scene_ != this) {
        object->scene_->Destroy(object);
        return;
    }
    object->pendingDestroy_ = true;
    // The life is stored beside the raw pointer because the object may be gone before the flush;
    // FlushDestroys asks it first.
    pendingDestroy_.emplace_back(object, object->Life());
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object) {
        return;
    }
    if (object->scene_ && object->scene_ != this) {
        object->scene_->DestroyImmediate(object);
        return;
    }
    object->TearDown();
    // Hooks may have moved things around: look the owner up only now.
    std::vector<std::unique_ptr<GameObject>>& owner =
        object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(owner.begin(), owner.end(),
                           [object](const auto& o) { return o.get() == object; });
    if (it != owner.end()) {
        // Taken out of the list before deletion, so the owner holds no entry for the object while
        // its destructor runs.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        owner.erase(it);
        doomed.reset();
    }
}

void Scene::QueueStart(Component& c) {
    if (!c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
}

void Scene::RemoveFromFrame(Component& c) {
    if (c.updateSlot_ != kNoSlot) {
        if (c.updateSlot_ < updaters_.size() && updaters_[c.updateSlot_] == &c) {
            // Later components keep their slot numbers; the hole is counted for RunUpdates to
            // squeeze out.
            updaters_[c.updateSlot_] = nullptr;
            ++updaterHoles_;
        }
        c.updateSlot_ = kNoSlot;
    }
    if (c.startQueued_) {
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c,
                     static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
}

void Scene::RunStarts() {
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c) {
            continue;
        }
        // Cleared first, so a component skipped below because it was disabled can be queued again
        // when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->enabled_ || c->gameObject_->scene_ != this) {
            continue;
        }
        c->started_ = true;
        c->Start();
        if (!c->noUpdate_ && c->updateSlot_ == kNoSlot && c->gameObject_->scene_ == this) {
            c->updateSlot_ = updaters_.size();
            updaters_.push_back(c);
        }
    }
    pendingStarts_.clear();
}

void Scene::RunUpdates(float dt) {
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (!c || !c->enabled_) {
            continue;
        }
        c->Update(dt);
        if (c->noUpdate_) {
            RemoveFromFrame(*c);
        }
    }
    // Compacts once holes pass 32 and fill more than half the list: 33 holes in 60 entries do, 33
    // in 80 do not. Done after the walk, because it moves entries and renumbers slots.
    if (updaterHoles_ > 32 && updaterHoles_ * 2 > updaters_.size()) {
        std::erase(updaters_, nullptr);
        for (std::size_t i = 0; i < updaters_.size(); ++i) {
            updaters_[i]->updateSlot_ = i;
        }
        updaterHoles_ = 0;
    }
}

void Scene::FlushDestroys() {
    // Destroy hooks may ask for more destroys; they are done in the same flush.
    std::size_t done = 0;
    while (done < pendingDestroy_.size()) {
        // Copied, not referenced: a destroy hook may grow the vector and move its entries.
        auto [object, life] = pendingDestroy_[done++];
        if (life->alive) {
            DestroyImmediate(object);
        }
    }
    pendingDestroy_.clear();
}

std::size_t Scene::UpdatingCount() const {
    return static_cast<std::size_t>(
        std::count_if(updaters_.begin(), updaters_.end(), [](Component* c) { return c; }));
}

// Returns none when the object is not a root here. Scene pointers stay as they were; the caller
// runs SetSceneRecursive when the scene changes.
std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [root](const auto& o) { return o.get() == root; });
    if (it == roots_.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

}  // namespace engine
