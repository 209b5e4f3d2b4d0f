#pragma once

#include "engine/scene/Component.h"
#include "game/contracts/GameTypes.h"
#include "game/contracts/IUpgradeFX.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace Project_Valdrum {

// The sparkle played at a point while it upgrades ("UpgradeAnimation") and when the upgrade is
// done ("UpgradeDoneAnimation"). Instances live in the UpgradeFXPool between uses.
class UpgradeFX : public engine::Component, public IUpgradeFX {
  public:
    // Finds the particle system on its own object.
    void Awake() override;

    // Moves the effect to the point and starts it.
    void Set(Vec3 position) override;
    void Stop() override;

  private:
    engine::ParticleSystem* particle = nullptr;
};

}  // namespace Project_Valdrum
