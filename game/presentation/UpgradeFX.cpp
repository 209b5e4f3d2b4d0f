/*
 * Places and plays a particle effect through the ParticleSystem that Awake finds; Set and Stop use
 * it unchecked, so Awake must have run first.
 */
#include "game/presentation/UpgradeFX.h"

#include "engine/core/MissingComponentException.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Project_Valdrum {

void UpgradeFX::Awake() {
    particle = gameObject().GetComponent<engine::ParticleSystem>();
    if (!particle) {
        throw engine::MissingComponentException("The upgrade effect '" + gameObject().Name() +
                                                "' has no ParticleSystem component");
    }
}

void UpgradeFX::Set(Vec3 position) {
    // Moved before playing, so that the effect does not start at its previous point.
    transform().SetPosition(position);
    particle->Play();
}

void UpgradeFX::Stop() {
    particle->Stop();
}

}  // namespace Project_Valdrum
