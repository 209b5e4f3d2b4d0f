#include "game/presentation/UpgradeFX.h"

#include "engine/scene/Transform.h"

namespace Project_Valdrum {

void UpgradeFX::Set(Vec3 position) {
    transform().SetPosition(position);
}

void UpgradeFX::Stop() {}

}  // namespace Project_Valdrum
