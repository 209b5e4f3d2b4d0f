#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Project_Valdrum {

// The analytics components that scenes carry.
class AnalyticsTypes {
  public:
    static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Project_Valdrum
