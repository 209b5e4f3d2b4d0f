/*
 * Turns bindings into instances and keeps them for reuse. AddBinding records a binding, Find walks
 * from a container up through its parents to the nearest match, and Produce runs that binding's
 * make function and caches the outcome unless it is transient. Scene objects made on the way wait
 * in heldBack_ until their scene stops holding hooks, so injection comes first. Plain instances
 * the container owns sit in owned_.
 */
#include "engine/di/Container.h"

#include "engine/core/InvalidOperationException.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

Container::~Container() {
    // What was made last may lean on what was made before it.
    while (!owned_.empty()) {
        // Popped one by one because a vector does not promise in which order it destroys its
        // elements.
        owned_.pop_back();
    }
}

Container& Container::Application(Runtime& runtime) {
    return runtime.Service<Container>();
}

Container::Binding& Container::AddBinding(std::type_index contract, std::string_view id,
                                          std::string name) {
    if (!id.empty()) {
        name += " '" + std::string(id) + "'";
    }
    auto key = std::make_pair(contract, std::string(id));
    if (index_.contains(key)) {
        throw InvalidOperationException(name + " is bound twice in one container");
    }
    // Each binding is allocated on its own, so the raw pointers in index_ and the references held
    // by binders stay valid while bindings_ grows.
    bindings_.push_back(std::make_unique<Binding>(std::move(name)));
    Binding* binding = bindings_.back().get();
    index_.emplace(std::move(key), binding);
    return *binding;
}

Container::Binding* Container::FindHere(std::type_index contract, std::string_view id) const {
    auto it = index_.find(std::make_pair(contract, std::string(id)));
    return it == index_.end() ? nullptr : it->second;
}

std::pair<Container*, Container::Binding*> Container::Find(std::type_index contract,
                                                           std::string_view id) {
    for (Container* c = this; c; c = c->parent_) {
        if (Binding* binding = c->FindHere(contract, id)) {
            // The owner is returned too: Produce runs on it, so a parent's binding is made with
            // the parent, not with the child that asked.
            return {c, binding};
        }
    }
    return {nullptr, nullptr};
}

void Container::Register(Binding& binding, const Made& made) {
    if (!binding.transient) {
        binding.made = true;
        binding.instance = made;
    }
}

void* Container::Produce(Binding& binding) {
    if (binding.made && !binding.transient) {
        // A destroyed object still counts as made, so this gives null from then on instead of
        // making a second one.
        return binding.instance.Get();
    }
    // A single component is registered before its injection, so a cycle back to it ends at the
    // check above; cycles of constructors or transients end up here.
    if (binding.making) {
        throw InvalidOperationException("Circular dependency: " + binding.name +
                                        " is needed while it is being made");
    }
    if (!binding.make) {
        throw InvalidOperationException("The binding of " + binding.name +
                                        " names nothing to make its instance from");
    }
    binding.making = true;
    // Clears the flag even when make throws, or the next request would be reported as circular.
    struct Making {
        bool& flag;
        ~Making() { flag = false; }
    } making{binding.making};
    const Made made = binding.make(*this, binding);
    Register(binding, made);
    return made.Get();
}

void Container::Start() {
    if (started_) {
        throw InvalidOperationException("The container has started already.");
    }
    started_ = true;
    // Indexed, with the size read each round, because making an instance may bind more and move
    // the vector's storage.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding& binding = *bindings_[i];
        if (binding.nonLazy && !binding.made) {
            Produce(binding);
        }
    }
}

Scene& Container::RequireScene(const std::string& forWhat) const {
    if (!scene_) {
        throw InvalidOperationException("A container without a scene cannot make an object for " +
                                        forWhat);
    }
    return *scene_;
}

void Container::RunHeldBackHooks() {
    // An object waits while its own scene still holds hooks back.
    std::vector<WeakRef<GameObject>> due;
    // Due objects leave the queue before any hook runs: a hook may create objects and so re-enter
    // this method, changing heldBack_.
    std::erase_if(heldBack_, [&due](const WeakRef<GameObject>& o) {
        GameObject* object = o.Get();
        if (object && object->GetScene() && object->GetScene()->HooksHeld()) {
            return false;
        }
        if (object) {
            due.push_back(o);
        }
        return true;
    });
    for (const WeakRef<GameObject>& o : due) {
        if (GameObject* object = o.Get()) {
            object->RunPendingHooks();
        }
    }
}

GameObject* Container::InstantiateWithInjection(const GameObject& original, GameObject* parent) {
    Scene* scene = parent && parent->GetScene() ? parent->GetScene() : scene_;
    if (!scene) {
        throw InvalidOperationException(
            "A container without a scene needs a parent for the copy of '" + original.Name() + "'");
    }
    HeldHooks hold(*scene);
    GameObject* copy = Clone(original, *scene, parent);
    const WeakRef<GameObject> alive(copy);
    // Queued before injection, so the copy's hooks run ahead of those of objects its injection
    // creates in the same scene.
    heldBack_.emplace_back(copy);
    InjectGameObject(*copy);
    hold.Release();
    RunHeldBackHooks();
    return alive.Get();
}

void Container::InjectGameObject(GameObject& root) {
    std::vector<WeakRef<Component>> components;
    for (Component* c : root.GetComponentsInChildren<Component>(true)) {
        components.emplace_back(c);
    }
    // An injection method may create or destroy objects: only those that still exist.
    for (const WeakRef<Component>& c : components) {
        if (Component* component = c.Get()) {
            component->Inject(*this);
        }
    }
}

std::vector<Component*> Container::BoundInstances() const {
    std::vector<Component*> out;
    for (const auto& binding : bindings_) {
        if (Component* c = binding->toInject.Get()) {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace engine
