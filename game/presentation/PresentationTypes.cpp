#include "game/presentation/PresentationTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/presentation/ControlPointView.h"
#include "game/presentation/RenderersWrapper.h"
#include "game/presentation/RoadView.h"
#include "game/presentation/UpgradeFX.h"
#include "game/presentation/UpgradeFXPool.h"

namespace Project_Valdrum {

void PresentationTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<ControlPointView>("ControlPointView");
    registry.RegisterComponent<RenderersWrapper>("RenderersWrapper");
    registry.RegisterComponent<RoadView>("RoadView");
    registry.RegisterComponent<UpgradeFX>("UpgradeFX");
    registry.RegisterComponent<UpgradeFXPool>("UpgradeFXPool");
}

}  // namespace Project_Valdrum
