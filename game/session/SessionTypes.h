#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Project_Valdrum {

// The session's classes that data files name: the location and the list of locations.
class SessionTypes {
  public:
    static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Project_Valdrum
