#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// Holds a scene's hooks back for a scope, so a tree can be built and injected before its
// components hear of it. Release early to run the pending hooks yourself.
class HeldHooks {
  public:
    explicit HeldHooks(Scene& scene) : scene_(&scene) { scene_->HoldHooks(); }
    ~HeldHooks() { Release(); }
    HeldHooks(const HeldHooks&) = delete;
    HeldHooks& operator=(const HeldHooks&) = delete;

    void Release() {
        if (scene_) {
            scene_->ReleaseHooks();
            scene_ = nullptr;
        }
    }

  private:
    Scene* scene_;
};

}  // namespace engine
