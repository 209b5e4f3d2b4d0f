#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/resources/Json.h"

namespace engine {

class Component;
class ComponentRegistry;
class EnumInfo;
class GameObject;
class Resources;
class TypeInfo;

// What a writer needs to turn pointers back into references: the tree being written (for
// paths) and the resources that know where loaded assets came from.
class WriteContext {
  public:
    // resources may be none: references to assets then cannot be written.
    WriteContext(const ComponentRegistry& registry, const Resources* resources);

    const TypeInfo& DataType(std::type_index type) const;
    const EnumInfo& Enum(std::type_index type) const;
    void SetTemplateRoot(const GameObject* root);
    void SetSceneRoots(std::vector<const GameObject*> roots);

    // {"path": ...} inside the written tree (with "component" when the index is not negative),
    // otherwise, where allowed, {"asset": ...} when the object is a loaded template root.
    Json ObjectReference(const GameObject& object, int componentIndex, bool allowAsset) const;
    // {"asset": ...} for a loaded data asset.
    Json DataReference(const void* data) const;

  private:
    // The path of an object inside the written tree; false when it is outside.
    bool PathInTree(const GameObject& object, std::string& path) const;

    const ComponentRegistry& registry_;
    const Resources* resources_;
    bool scene_ = false;
    std::vector<const GameObject*> roots_;
};

}  // namespace engine
