#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Project_Valdrum {

// The classes that scenes name to put the game together: the installers, the start-up object,
// and the value library's scene loader of the boot scene.
class CompositionTypes {
  public:
    static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Project_Valdrum
