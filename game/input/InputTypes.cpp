/*
 * Ties the names written in templates to their component classes; each string is a lookup key, so
 * renaming one breaks templates that use it.
 */
#include "game/input/InputTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/input/MeshArrow.h"
#include "game/input/SwipeArrow.h"
#include "game/input/TouchControls.h"

namespace Project_Valdrum {

void InputTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<MeshArrow>("MeshArrow");
    registry.RegisterComponent<SwipeArrow>("SwipeArrow");
    registry.RegisterComponent<TouchControls>("TouchControls");
}

}  // namespace Project_Valdrum
