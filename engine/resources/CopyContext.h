#pragma once

#include <typeindex>
#include <unordered_map>

namespace engine {

class Component;
class ComponentRegistry;
class GameObject;
class TypeInfo;

// The originals of a tree being copied and their copies: references into the tree go to the
// copies, references out of it stay as they are.
class CopyContext {
  public:
    explicit CopyContext(const ComponentRegistry& registry) : registry_(registry) {}

    const TypeInfo& DataType(std::type_index type) const;
    void Add(const GameObject& original, GameObject& copy) { objects_[&original] = &copy; }
    void Add(const Component& original, Component& copy) { components_[&original] = &copy; }

    GameObject* Map(GameObject* object) const {
        auto it = objects_.find(object);
        return it == objects_.end() ? object : it->second;
    }
    Component* Map(Component* component) const {
        auto it = components_.find(component);
        return it == components_.end() ? component : it->second;
    }

  private:
    const ComponentRegistry& registry_;
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
