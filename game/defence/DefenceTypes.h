#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Project_Valdrum {

// The towers' classes that templates name: the tower, its shooting area, turret and
// projectile, and the projectile pool.
class DefenceTypes {
  public:
    static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Project_Valdrum
