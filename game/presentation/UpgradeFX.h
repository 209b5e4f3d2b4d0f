#pragma once

#include "engine/scene/Component.h"
#include "game/core/GameTypes.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace Project_Valdrum {

// The sparkle played at a point while it upgrades ("UpgradeAnimation") and when the upgrade is
// done ("UpgradeDoneAnimation"). Instances live in the UpgradeFXPool between uses.
class UpgradeFX : public engine::Component {
  public:
    // Finds the particle system on its own object.
    void Awake() override;

    // Moves the effect to the point and starts it.
    void Set(Vec3 position);
    void Stop();

  private:
    engine::ParticleSystem* particle = nullptr;
};

}  // namespace Project_Valdrum
