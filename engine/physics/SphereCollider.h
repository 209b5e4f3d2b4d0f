#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball around the centre, in local space; the largest of the object's scales sizes it.
class SphereCollider : public Collider {
  public:
    SphereCollider() : Collider(ShapeKind::Sphere) {}

    float Radius() const { return Shape().radius; }
    // Throws ArgumentException for a negative radius.
    void SetRadius(float radius);
};

}  // namespace engine
