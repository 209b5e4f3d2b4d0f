/*
 * Holds a box collider's edge lengths and hands them to the physics code as a local shape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ArgumentException.h"
#include "engine/resources/TypeBuilder.h"

namespace engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>().Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    // Written as a negated test so that a NaN edge, which fails every comparison, is refused too;
    // zero edges pass.
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
        throw ArgumentException("A box collider's size must not be negative.");
    }
    size_ = size;
    ShapeChanged();
}

LocalShape BoxCollider::Shape() const {
    LocalShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = Center();
    shape.size = size_;
    return shape;
}

}  // namespace engine
