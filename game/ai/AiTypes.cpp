/*
 * Binds the AiController class to the string key by which the registry knows it.
 */
#include "game/ai/AiTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/ai/AiController.h"

namespace Project_Valdrum {

void AiTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<AiController>("AiController");
}

}  // namespace Project_Valdrum
