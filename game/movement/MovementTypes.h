#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Project_Valdrum {

// The movement classes that data files name: roads and their neighbour records, the marching
// unit of the unit templates and the unit pool of the battle scene.
class MovementTypes {
  public:
    static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Project_Valdrum
