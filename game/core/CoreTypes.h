#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Project_Valdrum {

// The session core's classes that scenes and data files name: the locations, the installers,
// the start-up object, and the value library's scene loader of the boot scene.
class CoreTypes {
  public:
    static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Project_Valdrum
