#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box around the centre with the given edge lengths, along the object's local axes.
// Authored field: "size" ([1, 1, 1]).
class BoxCollider : public Collider {
  public:
    const glm::vec3& Size() const { return size_; }
    // Throws ArgumentException for a negative edge.
    void SetSize(const glm::vec3& size);

    LocalShape Shape() const override;

    static void Describe(TypeBuilder<BoxCollider>& b);

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
