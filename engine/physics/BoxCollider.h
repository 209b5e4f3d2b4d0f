#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box around the centre with the given edge lengths, along the object's local axes.
class BoxCollider : public Collider {
  public:
    BoxCollider() : Collider(ShapeKind::Box) {}

    const glm::vec3& Size() const { return Shape().size; }
    // Throws ArgumentException for a negative edge.
    void SetSize(const glm::vec3& size);
};

}  // namespace engine
