#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball around the centre, in local space; the largest of the object's scales sizes it.
// Authored field: "radius" (0.5).
class SphereCollider : public Collider {
  public:
    float Radius() const { return radius_; }
    // Throws ArgumentException for a negative radius.
    void SetRadius(float radius);

    LocalShape Shape() const override;

    static void Describe(TypeBuilder<SphereCollider>& b);

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
