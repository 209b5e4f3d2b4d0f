#pragma once

namespace engine {

class Container;
class Scene;
struct SceneInfo;

// Wires a scene through its injection container, in the order of start-up: the installers
// bind, the non-lazy instances are made, every component is injected, then the creation
// hooks run (Start comes with the first frame).
class ScenePopulator {
  public:
    // The SceneManager's populator: copies the root objects of the scene file at info.path
    // (from the runtime's Resources) into the fresh scene, then wires it.
    static void Populate(Scene& scene, const SceneInfo& info);

    // For a scene whose objects are there with their hooks still owed (built while the
    // scene's hooks were held): makes the scene's container, with the application's as its
    // parent; runs the installers found in the scene, in scene order; starts the container;
    // injects every component of the scene, inactive ones included, and every component bound
    // as an existing instance, each once; then runs the hooks.
    static Container& Wire(Scene& scene);
};

}  // namespace engine
