/*
 * Registers the movement classes under the names that data files use, so the strings must match
 * that data.
 */
#include "game/movement/MovementTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/battlefield/ControlPoint.h"
#include "game/battlefield/Neighbour.h"
#include "game/movement/Road.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsHassler.h"
#include "game/movement/UnitsPool.h"

namespace Project_Valdrum {

void MovementTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<Road>("Road");
    // Neighbour is registered as data, with its field bindings supplied here; the names "Road" and
    // "ControlPoint" are data keys too.
    registry.RegisterData<Neighbour>("Neighbour", [](engine::TypeBuilder<Neighbour>& b) {
        b.Field("Road", &Neighbour::Road).Field("ControlPoint", &Neighbour::ControlPoint);
    });
    registry.RegisterComponent<UnitInGroup>("UnitInGroup");
    registry.RegisterComponent<UnitsPool>("UnitsPool");
    registry.RegisterComponent<UnitsHassler>("UnitsHassler");
}

}  // namespace Project_Valdrum
