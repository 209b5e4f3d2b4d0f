/*
 * Copies object trees in two steps through a TreeCopier. Plan checks the component types and lists
 * the objects; Build makes the objects with their components and, once they all exist, copies the
 * registered fields. The context collects pairs of original and copy while the objects are made,
 * so that references can be mapped when the fields are copied. Clone and CloneRoots plan first,
 * then hold the scene's hooks and build.
 */
#include "engine/resources/Instantiate.h"

#include <algorithm>
#include <string>

#include "engine/core/ArgumentException.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/CopyContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HeldHooks.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Builds the copies of one or more trees, then copies the fields once every copy exists.
class TreeCopier {
  public:
    // context_ is built from registry_, so registry_ must stay declared before it.
    explicit TreeCopier(Scene& scene)
        : scene_(scene),
          registry_(scene.GetRuntime().Service<ComponentRegistry>()),
          context_(registry_) {}

    // Walks the originals first, so that nothing is made when a type cannot be cloned and a
    // copy placed inside its own original is not copied again.
    void Plan(const GameObject& original, int parentNode) {
        for (const auto& owned : original.Components()) {
            const Component& component = *owned;
            const TypeInfo* type = registry_.Find(typeid(component));
            if (!type || type->GetKind() != TypeInfo::Kind::Component) {
                throw InvalidOperationException("Cannot clone '" + original.Path() +
                                                "': its component " +
                                                ComponentRegistry::CppName(typeid(component)) +
                                                " is not registered in the ComponentRegistry");
            }
        }
        // An index is kept, not a pointer, because nodes_ may move its elements as it grows. A
        // root A with children B and D, where B holds C, gives A, B, C, D the parents -1, 0, 1, 0.
        const int self = static_cast<int>(nodes_.size());
        nodes_.push_back(Node{&original, parentNode, nullptr});
        for (const auto& child : original.Children()) {
            Plan(*child, self);
        }
    }

    // Returns the copies of the planned roots, in order.
    std::vector<GameObject*> Build(GameObject* parent, bool suffixRoots) {
        std::vector<GameObject*> roots;
        try {
            for (Node& node : nodes_) {
                const GameObject& original = *node.original;
                if (node.parent < 0) {
                    node.copy = scene_.CreateGameObject(
                        suffixRoots ? original.Name() + "(Clone)" : original.Name(), parent);
                    roots.push_back(node.copy);
                } else {
                    // Plan lists a parent before its children, so the parent's copy is already set
                    // here.
                    node.copy = nodes_[static_cast<std::size_t>(node.parent)].copy->CreateChild(
                        original.Name());
                }
                CopyObject(original, *node.copy);
            }
            // A field may refer to an object later in the list, so no field is copied until
            // context_ knows them all.
            for (const auto& [original, copy] : components_) {
                const Component& component = *original;
                const TypeInfo& type = registry_.GetComponent(typeid(component));
                type.CopyFields(type.Self(*original), type.Self(*copy), context_);
            }
        } catch (...) {
            // Only the roots are listed for removal, since the other objects were made as children
            // below them.
            for (GameObject* root : roots) {
                scene_.DestroyImmediate(root);
            }
            throw;
        }
        return roots;
    }

  private:
    struct Node {
        const GameObject* original;
        int parent;
        GameObject* copy;
    };

    void CopyObject(const GameObject& original, GameObject& copy) {
        copy.SetLayer(original.Layer());
        copy.SetActive(original.ActiveSelf());
        const Transform& from = original.GetTransform();
        Transform& to = copy.GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        context_.Add(original, copy);
        for (const auto& owned : original.Components()) {
            const Component& component = *owned;
            const TypeInfo& type = registry_.GetComponent(typeid(component));
            // The new component does not have the original's field values yet; the pair is kept
            // for the second loop of Build.
            Component* made = copy.AttachComponent(type.CreateComponent());
            context_.Add(component, *made);
            components_.emplace_back(&component, made);
        }
    }

    Scene& scene_;
    const ComponentRegistry& registry_;
    CopyContext context_;
    std::vector<Node> nodes_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace

GameObject* Clone(const GameObject& original, Scene& scene, GameObject* parent) {
    if (parent && parent->GetScene() != &scene) {
        throw ArgumentException("The parent of a copy must be an object of the scene '" +
                                scene.Name() + "'");
    }
    TreeCopier copier(scene);
    copier.Plan(original, -1);
    // The hold lasts until Build has returned, so no hook of the copy meets fields that are not
    // copied yet.
    HeldHooks hold(scene);
    return copier.Build(parent, true).front();
}

GameObject* Instantiate(const GameObject& original, Scene& scene, GameObject* parent) {
    GameObject* copy = Clone(original, scene, parent);
    // The hold ended when Clone returned, so the hooks can run now.
    copy->RunPendingHooks();
    return copy;
}

std::vector<GameObject*> CloneRoots(const std::vector<const GameObject*>& originals, Scene& scene) {
    TreeCopier copier(scene);
    for (const GameObject* original : originals) {
        if (!original) {
            throw ArgumentException("CloneRoots was given no object to copy");
        }
        // An object given together with its ancestor would be copied twice, as a root and inside
        // the ancestor's copy, and context_ can map references to just one of the two.
        for (const GameObject* up = original->Parent(); up; up = up->Parent()) {
            if (std::find(originals.begin(), originals.end(), up) != originals.end()) {
                throw ArgumentException("CloneRoots was given '" + original->Path() +
                                        "' and an object it lies in");
            }
        }
        copier.Plan(*original, -1);
    }
    // By now every original has passed the checks, and nothing has been made in the scene before
    // this point.
    HeldHooks hold(scene);
    return copier.Build(nullptr, false);
}

}  // namespace engine
