/*
 * Checks the geometry beneath the colliders without a scene: whether two shapes overlap, and where
 * a ray first meets one. Each test walks a table of named cases, and the name is printed when a
 * case fails. Box and sized plane extents are half sizes, so a box of {1, 1, 1} ends 1 from its
 * centre, and infinite planes ignore theirs.
 */
#include "engine/physics/WorldShape.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/physics/Ray.h"
#include "engine/scene/Transform.h"

namespace {

using engine::WorldShape;

// Turned by 45 degrees, a box of half size 1 reaches √2, about 1.414, along x and z. Several cases
// depend on that extra 0.414.
glm::quat Yaw(float degrees) {
    return engine::Transform::FromEuler({0, degrees, 0});
}
glm::quat Euler(float x, float y, float z) {
    return engine::Transform::FromEuler({x, y, z});
}
// The identity rotation: glm's quaternion constructor takes w first.
const glm::quat kNone(1, 0, 0, 0);

struct OverlapCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool overlaps;
};

// Most distances sit just either side of contact. A sphere at x = 1.5 is 0.5 past the edge of a
// sized plane and misses with radius 0.4. At (1.3, 0.1) it is about 0.32 away and touches.
TEST(WorldShapeTest, OverlapsByKind) {
    // In the edge cases the deciding axis is (1, 1, 1)/√3, where each box reaches about 1.39, or
    // 2.79 together. An offset of 1.8 on every axis projects to 3.12, which is apart, and 1.5
    // projects to 2.60, which overlaps.
    const std::vector<OverlapCase> cases = {
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.1f, 0, 0}, 1),
         false},
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1),
         true},
        {"sphere inside sphere", WorldShape::Sphere({0, 0, 0}, 5),
         WorldShape::Sphere({1, 0, 0}, 0.1f), true},
        {"sphere near box face", WorldShape::Sphere({1.4f, 0, 0}, 0.5f),
         WorldShape::Box({0, 0, 0}, kNone, {1, 1, 1}), true},
        {"sphere off box corner", WorldShape::Sphere({1.5f, 1.5f, 0}, 0.6f),
         WorldShape::Box({0, 0, 0}, kNone, {1, 1, 1}), false},
        {"sphere by turned box corner", WorldShape::Sphere({1.6f, 0, 0}, 0.25f),
         WorldShape::Box({0, 0, 0}, Yaw(45), {1, 1, 1}), true},
        {"boxes apart", WorldShape::Box({0, 0, 0}, kNone, {1, 1, 1}),
         WorldShape::Box({2.5f, 0, 0}, kNone, {1, 1, 1}), false},
        {"turned box reaches over", WorldShape::Box({0, 0, 0}, kNone, {1, 1, 1}),
         WorldShape::Box({2.3f, 0, 0}, Yaw(45), {1, 1, 1}), true},
        // Apart only along an edge-pair axis: the face axes alone would call this a contact.
        {"edge against edge apart", WorldShape::Box({0, 0, 0}, Euler(45, 0, 0), {1, 1, 1}),
         WorldShape::Box({1.8f, 1.8f, 1.8f}, Euler(0, 45, 0), {1, 1, 1}), false},
        {"edge against edge crossing", WorldShape::Box({0, 0, 0}, Euler(45, 0, 0), {1, 1, 1}),
         WorldShape::Box({1.5f, 1.5f, 1.5f}, Euler(0, 45, 0), {1, 1, 1}), true},
        {"ground under sphere", WorldShape::Plane({0, 0, 0}, kNone, {0, 0}, true),
         WorldShape::Sphere({100, 0.4f, -50}, 0.5f), true},
        {"ground below sphere", WorldShape::Plane({0, 0, 0}, kNone, {0, 0}, true),
         WorldShape::Sphere({0, 0.6f, 0}, 0.5f), false},
        {"ground through turned box", WorldShape::Box({0, 1.3f, 0}, Euler(45, 0, 0), {1, 1, 1}),
         WorldShape::Plane({0, 0, 0}, kNone, {0, 0}, true), true},
        {"sized plane misses beyond its edge", WorldShape::Plane({0, 0, 0}, kNone, {1, 1}, false),
         WorldShape::Sphere({1.5f, 0, 0}, 0.4f), false},
        {"sized plane within its edge", WorldShape::Plane({0, 0, 0}, kNone, {1, 1}, false),
         WorldShape::Sphere({1.3f, 0.1f, 0}, 0.4f), true},
        {"crossing grounds", WorldShape::Plane({0, 0, 0}, kNone, {0, 0}, true),
         WorldShape::Plane({0, 5, 0}, Euler(30, 0, 0), {0, 0}, true), true},
        {"parallel grounds", WorldShape::Plane({0, 0, 0}, kNone, {0, 0}, true),
         WorldShape::Plane({0, 1, 0}, kNone, {0, 0}, true), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        // Tried both ways round, because the answer must not depend on which shape is asked.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
    }
}

struct RayCase {
    std::string name;
    WorldShape shape;
    engine::Ray ray;
    // A hit farther away than this does not count: the sphere whose surface is 9 away is missed at
    // 8.9.
    float maxDistance;
    bool hits;
    // This and the normal are compared only when a hit is expected, so the misses just fill them
    // with zeros.
    float distance;
    glm::vec3 normal;
};

// A ray that starts inside a sphere or box does not hit it, nor does one with a zero direction or
// one parallel to a plane. A plane can be hit from both sides, and the normal then points back to
// where the ray came from.
TEST(WorldShapeTest, RaysEnterShapesFromOutside) {
    // Large but finite, standing for no limit.
    const float inf = 1e30f;
    // Distance is in world units even if the direction is not of length 1: falling 10 along (0,
    // -1, 1) gives 10√2 = 14.14. The turned box is struck exactly on an edge shared by two faces,
    // and the table fixes which face's normal is reported.
    const std::vector<RayCase> cases = {
        {"sphere ahead",
         WorldShape::Sphere({0, 0, 10}, 1),
         {{0, 0, 0}, {0, 0, 1}},
         inf,
         true,
         9,
         {0, 0, -1}},
        {"sphere beyond the limit",
         WorldShape::Sphere({0, 0, 10}, 1),
         {{0, 0, 0}, {0, 0, 1}},
         8.9f,
         false,
         0,
         {}},
        {"sphere behind",
         WorldShape::Sphere({0, 0, -10}, 1),
         {{0, 0, 0}, {0, 0, 1}},
         inf,
         false,
         0,
         {}},
        {"from inside a sphere",
         WorldShape::Sphere({0, 0, 0}, 1),
         {{0, 0, 0}, {0, 0, 1}},
         inf,
         false,
         0,
         {}},
        {"box from above",
         WorldShape::Box({0, 0, 0}, kNone, {1, 1, 1}),
         {{0, 10, 0}, {0, -1, 0}},
         inf,
         true,
         9,
         {0, 1, 0}},
        {"turned box edge first",
         WorldShape::Box({0, 0, 0}, Yaw(45), {1, 1, 1}),
         {{-10, 0, 0}, {1, 0, 0}},
         inf,
         true,
         10 - 1.41421356f,
         {-0.70710678f, 0, -0.70710678f}},
        {"beside a box",
         WorldShape::Box({0, 0, 0}, kNone, {1, 1, 1}),
         {{2, 10, 0}, {0, -1, 0}},
         inf,
         false,
         0,
         {}},
        {"from inside a box",
         WorldShape::Box({0, 0, 0}, kNone, {1, 1, 1}),
         {{0, 0, 0}, {0, -1, 0}},
         inf,
         false,
         0,
         {}},
        {"ground from above",
         WorldShape::Plane({0, 0, 0}, kNone, {0, 0}, true),
         {{3, 10, 3}, {0, -1, 1}},
         inf,
         true,
         14.1421356f,
         {0, 1, 0}},
        {"ground from below",
         WorldShape::Plane({0, 0, 0}, kNone, {0, 0}, true),
         {{0, -2, 0}, {0, 1, 0}},
         inf,
         true,
         2,
         {0, -1, 0}},
        {"along the ground",
         WorldShape::Plane({0, 0, 0}, kNone, {0, 0}, true),
         {{0, 1, 0}, {1, 0, 0}},
         inf,
         false,
         0,
         {}},
        {"past a sized plane's edge",
         WorldShape::Plane({0, 0, 0}, kNone, {1, 1}, false),
         {{1.5f, 5, 0}, {0, -1, 0}},
         inf,
         false,
         0,
         {}},
        {"zero direction",
         WorldShape::Sphere({0, 0, 0}, 1),
         {{0, 0, -5}, {0, 0, 0}},
         inf,
         false,
         0,
         {}},
    };
    for (const RayCase& c : cases) {
        float distance = -1;
        glm::vec3 normal(0);
        // Stops the test on a wrong answer, as the outputs compared below mean something only
        // after a hit.
        ASSERT_EQ(c.shape.Raycast(c.ray, c.maxDistance, distance, normal), c.hits) << c.name;
        if (c.hits) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
            EXPECT_NEAR(glm::distance(normal, c.normal), 0.0f, 1e-4f) << c.name;
        }
    }
}

}  // namespace
