#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A flat surface through the centre across the object's local x and z axes, its normal the
// local up axis: the ground. Without edges by default; SetInfinite(false) bounds it to a
// width (x) and depth (z). It has no thickness and ray casts hit it from either side.
// Authored fields: "infinite" (true), "size" ([10, 10]).
class PlaneCollider : public Collider {
  public:
    bool IsInfinite() const { return infinite_; }
    void SetInfinite(bool infinite);
    // Width and depth when it has edges.
    const glm::vec2& Size() const { return size_; }
    // Throws ArgumentException for a negative width or depth.
    void SetSize(const glm::vec2& size);

    LocalShape Shape() const override;

    static void Describe(TypeBuilder<PlaneCollider>& b);

  private:
    bool infinite_ = true;
    glm::vec2 size_{10.0f, 10.0f};
};

}  // namespace engine
