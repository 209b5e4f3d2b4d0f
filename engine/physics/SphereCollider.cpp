/*
 * Checks and stores the radius of a ball, tells the base class when it changes, and gives out
 * centre and radius as a local shape.
 */
#include "engine/physics/SphereCollider.h"

#include <string>

#include "engine/core/ArgumentException.h"
#include "engine/resources/TypeBuilder.h"

namespace engine {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>().Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(radius >= 0.0f)) {
        throw ArgumentException("A sphere collider's radius must not be negative, got " +
                                std::to_string(radius) + ".");
    }
    radius_ = radius;
    ShapeChanged();
}

LocalShape SphereCollider::Shape() const {
    LocalShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = Center();
    shape.radius = radius_;
    return shape;
}

}  // namespace engine
