#pragma once

#include <glm/glm.hpp>

#include "engine/physics/WorldShape.h"

namespace engine {

class Transform;

// A collider's shape in the local space of its object.
struct LocalShape {
    ShapeKind kind = ShapeKind::Sphere;
    // Plane: no edges.
    bool unbounded = false;
    glm::vec3 center{0.0f};
    // Box: edge lengths. Plane: x and z are its width and depth.
    glm::vec3 size{1.0f};
    // Sphere.
    float radius = 0.5f;

    // The shape placed by the transform and its parents. Scales come in as the product of
    // the local scales (a sphere takes the largest); rotated non-uniform scales do not shear.
    WorldShape Place(const Transform& transform) const;
};

}  // namespace engine
