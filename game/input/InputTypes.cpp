#include "game/input/InputTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/input/MeshArrow.h"
#include "game/input/SwipeArrow.h"

namespace Project_Valdrum {

void InputTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<MeshArrow>("MeshArrow");
    registry.RegisterComponent<SwipeArrow>("SwipeArrow");
}

}  // namespace Project_Valdrum
