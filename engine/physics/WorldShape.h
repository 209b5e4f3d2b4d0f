#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Ray;

enum class ShapeKind : std::uint8_t { Sphere, Box, Plane };

// A collider's shape placed in the world: a sphere, an oriented box, or a plane (a box of no
// thickness, or one without edges). Touching counts as overlapping.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    // A plane without edges.
    bool unbounded = false;
    glm::vec3 center{0.0f};
    // Box and plane: the right, up and forward axes; a plane's normal is the up axis.
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Box and plane: half the extent along each axis (a plane has no height).
    glm::vec3 half{0.0f};
    // Sphere.
    float radius = 0.0f;

    static WorldShape Sphere(const glm::vec3& center, float radius);
    static WorldShape Box(const glm::vec3& center, const glm::quat& rotation,
                          const glm::vec3& half);
    // An unbounded plane ignores the x and z of `half`.
    static WorldShape Plane(const glm::vec3& center, const glm::quat& rotation,
                            const glm::vec2& half, bool unbounded);

    // Radius of a sphere around the centre that holds the shape; infinite for an unbounded
    // plane.
    float BoundRadius() const;
    bool Overlaps(const WorldShape& other) const;
    // Where the ray enters the shape, within maxDistance. A ray that starts inside a sphere
    // or a box does not hit it; planes are hit from either side.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, glm::vec3& normal) const;
};

}  // namespace engine
