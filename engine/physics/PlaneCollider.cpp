#include "engine/physics/PlaneCollider.h"

#include "engine/errors/ArgumentException.h"

namespace engine {

PlaneCollider::PlaneCollider() : Collider(ShapeKind::Plane) {
    EditShape().unbounded = true;
    EditShape().size = glm::vec3(10.0f, 0.0f, 10.0f);
}

void PlaneCollider::SetInfinite(bool infinite) {
    EditShape().unbounded = infinite;
    ShapeChanged();
}

void PlaneCollider::SetSize(const glm::vec2& size) {
    if (!(size.x >= 0.0f && size.y >= 0.0f)) {
        throw ArgumentException("A plane collider's size must not be negative.");
    }
    EditShape().size = glm::vec3(size.x, 0.0f, size.y);
    ShapeChanged();
}

}  // namespace engine
