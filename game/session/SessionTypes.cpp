/*
 * Registers the location as a component and the list of locations as plain data, each under its
 * class name.
 */
#include "game/session/SessionTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/session/Location.h"
#include "game/session/LocationsDataBase.h"

namespace Project_Valdrum {

void SessionTypes::Register(engine::ComponentRegistry& registry) {
    registry.RegisterComponent<Location>("Location");
    registry.RegisterData<LocationsDataBase>("LocationsDataBase");
}

}  // namespace Project_Valdrum
