/*
 * Ties the concrete collider classes to string names in the caller's registry; a string changed
 * here stops matching templates that use the old one.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void PhysicsTypes::Register(ComponentRegistry& registry) {
    registry.RegisterComponent<SphereCollider>("SphereCollider");
    registry.RegisterComponent<BoxCollider>("BoxCollider");
    registry.RegisterComponent<PlaneCollider>("PlaneCollider");
}

}  // namespace engine
