#include "engine/physics/LocalShape.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

float LargestOf(const glm::vec3& v) {
    return std::max(std::max(std::abs(v.x), std::abs(v.y)), std::abs(v.z));
}

}  // namespace

// Walks up the parents applying each local scale, rotation and position in turn, which is
// what the transform's matrices do, without building them.
WorldShape LocalShape::Place(const Transform& transform) const {
    glm::vec3 p = center;
    glm::vec3 scale(1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Transform* t = &transform; t; t = t->Parent()) {
        const glm::vec3& s = t->LocalScale();
        const glm::quat& q = t->LocalRotation();
        scale *= s;
        p = q * (p * s) + t->LocalPosition();
        rotation = q * rotation;
    }
    const glm::vec3 magnitude = glm::abs(scale);
    switch (kind) {
        case ShapeKind::Sphere:
            return WorldShape::Sphere(p, radius * LargestOf(scale));
        case ShapeKind::Box:
            return WorldShape::Box(p, rotation, 0.5f * size * magnitude);
        case ShapeKind::Plane:
            return WorldShape::Plane(p, rotation,
                                     0.5f * glm::vec2(size.x * magnitude.x, size.z * magnitude.z),
                                     unbounded);
    }
    return WorldShape::Sphere(p, 0.0f);
}

}  // namespace engine
