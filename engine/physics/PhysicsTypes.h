#pragma once

namespace engine {

class ComponentRegistry;

// The physics components that templates can name: "SphereCollider", "BoxCollider",
// "PlaneCollider".
class PhysicsTypes {
  public:
    static void Register(ComponentRegistry& registry);
};

}  // namespace engine
