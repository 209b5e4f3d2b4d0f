#pragma once

namespace engine {

class Runtime;

// Colliders, layers, ray casts and trigger contacts of the running scenes.
class Physics {
  public:
    explicit Physics(Runtime& runtime) : runtime_(runtime) {}

    // Frame phase: trigger enter and exit contacts.
    void Step() {}

  private:
    [[maybe_unused]] Runtime& runtime_;
};

}  // namespace engine
