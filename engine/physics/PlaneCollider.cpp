/*
 * Keeps a plane's extent as a flag and a 2D size, builds a LocalShape from them on request, and
 * calls ShapeChanged after each set.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/core/ArgumentException.h"
#include "engine/resources/TypeBuilder.h"

namespace engine {

void PlaneCollider::Describe(TypeBuilder<PlaneCollider>& b) {
    b.Base<Collider>()
        .Field("infinite", &PlaneCollider::infinite_)
        .Field("size", &PlaneCollider::size_);
}

void PlaneCollider::SetInfinite(bool infinite) {
    infinite_ = infinite;
    ShapeChanged();
}

void PlaneCollider::SetSize(const glm::vec2& size) {
    // Negated so that NaN, which fails every comparison, throws too; zero passes.
    if (!(size.x >= 0.0f && size.y >= 0.0f)) {
        throw ArgumentException("A plane collider's size must not be negative.");
    }
    size_ = size;
    ShapeChanged();
}

LocalShape PlaneCollider::Shape() const {
    LocalShape shape;
    shape.kind = ShapeKind::Plane;
    shape.unbounded = infinite_;
    shape.center = Center();
    // The size's y becomes local z: (4, 2) gives (4, 0, 2).
    shape.size = glm::vec3(size_.x, 0.0f, size_.y);
    return shape;
}

}  // namespace engine
