#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Project_Valdrum {

// The battlefield's classes that data files name: the catalogue's tables and records, and the
// castle and the village with their authored fields.
class BattlefieldTypes {
  public:
    static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Project_Valdrum
