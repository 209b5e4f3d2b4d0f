#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A flat surface through the centre across the object's local x and z axes, its normal the
// local up axis: the ground. Without edges by default; SetInfinite(false) bounds it to a
// width (x) and depth (z). It has no thickness and ray casts hit it from either side.
class PlaneCollider : public Collider {
  public:
    PlaneCollider();

    bool IsInfinite() const { return Shape().unbounded; }
    void SetInfinite(bool infinite);
    // Width and depth when it has edges; 10 by 10 unless set.
    glm::vec2 Size() const { return {Shape().size.x, Shape().size.z}; }
    // Throws ArgumentException for a negative width or depth.
    void SetSize(const glm::vec2& size);
};

}  // namespace engine
