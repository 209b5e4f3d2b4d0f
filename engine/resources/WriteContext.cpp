/*
 * Turns pointers met during writing into JSON references. An object is first sought in the written
 * tree, whose roots must be set beforehand for paths to be found, and then among the loaded
 * assets. A pointer that fits neither form throws, so no reference is silently dropped.
 */
#include "engine/resources/WriteContext.h"

#include "engine/core/InvalidOperationException.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Resources may be null; then no asset can be named and references outside the tree throw.
WriteContext::WriteContext(const ComponentRegistry& registry, const Resources* resources)
    : registry_(registry), resources_(resources) {}

void WriteContext::SetTemplateRoot(const GameObject* root) {
    scene_ = false;
    roots_ = {root};
}

void WriteContext::SetSceneRoots(std::vector<const GameObject*> roots) {
    scene_ = true;
    roots_ = std::move(roots);
}

bool WriteContext::PathInTree(const GameObject& object, std::string& path) const {
    if (roots_.empty()) {
        return false;
    }
    // From the object up to the template root, or up to a scene root.
    std::vector<const GameObject*> chain;
    const GameObject* o = &object;
    for (; o; o = o->Parent()) {
        chain.push_back(o);
        // A template root may itself have a parent, so the climb stops at the root and not at the
        // top of the hierarchy.
        if (!scene_ && o == roots_.front()) {
            break;
        }
    }
    // In a scene the climb ends at the topmost object, which must be one of the roots. In a
    // template, a null o means the root was never met.
    if (scene_) {
        bool inside = false;
        for (const GameObject* root : roots_) {
            inside = inside || root == chain.back();
        }
        if (!inside) {
            return false;
        }
    } else if (!o) {
        return false;
    }
    // The reader takes each name to mean exactly one object.
    auto checkUnique = [&](const GameObject& step, const auto& siblings) {
        for (const auto& sibling : siblings) {
            // &*sibling gives a plain address both for the raw pointers in roots_ and for the
            // entries of Children.
            if (&*sibling != &step && sibling->Name() == step.Name()) {
                throw InvalidOperationException("Cannot write a reference to '" + object.Path() +
                                                "': more than one object is named '" + step.Name() +
                                                "' there");
            }
        }
    };
    path.clear();
    // The chain runs from the object upwards, so it is read backwards. For B under A under the
    // root R, a template gives "A/B" and a scene "R/A/B".
    for (std::size_t i = chain.size(); i-- > 0;) {
        const GameObject& step = *chain[i];
        // A template path leaves its root out, so a reference to the root itself is an empty path.
        if (i == chain.size() - 1) {
            if (scene_) {
                checkUnique(step, roots_);
                path = step.Name();
            }
            continue;
        }
        checkUnique(step, step.Parent()->Children());
        path += (path.empty() ? "" : "/") + step.Name();
    }
    return true;
}

const TypeInfo& WriteContext::DataType(std::type_index type) const {
    return registry_.GetData(type);
}

const EnumInfo& WriteContext::Enum(std::type_index type) const {
    return registry_.GetEnum(type);
}

Json WriteContext::ObjectReference(const GameObject& object, int componentIndex,
                                   bool allowAsset) const {
    std::string path;
    if (PathInTree(object, path)) {
        Json out = {{"path", path}};
        if (componentIndex >= 0) {
            out["component"] = componentIndex;
        }
        return out;
    }
    const std::string* asset = resources_ && allowAsset ? resources_->PathOf(&object) : nullptr;
    // The asset form has no place for a component index, so a reference that needs one is refused
    // instead of losing it.
    if (!asset || componentIndex >= 0) {
        throw InvalidOperationException(
            "Cannot write a reference to '" + object.Path() +
            "': it is neither in the written tree nor the root of a loaded template");
    }
    return {{"asset", *asset}};
}

Json WriteContext::DataReference(const void* data) const {
    // The lookup gets just the address, so a copy with equal contents does not count as the asset.
    const std::string* asset = resources_ ? resources_->PathOfData(data) : nullptr;
    if (!asset) {
        throw InvalidOperationException(
            "Cannot write a reference to a data object that is not a loaded data asset");
    }
    return {{"asset", *asset}};
}

}  // namespace engine
