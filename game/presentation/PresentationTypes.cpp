#include "game/presentation/PresentationTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/presentation/UpgradeFX.h"

namespace Project_Valdrum {

void PresentationTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<UpgradeFX>("UpgradeFX");
}

}  // namespace Project_Valdrum
