/*
 * Answers overlap and ray questions for shapes placed in the world. The factories fill the fields
 * that their kind uses, and Overlaps and Raycast pick a helper by kind. Unbounded planes are
 * sorted out first, since their half extents are zero and the box tests would take them for a
 * point; a plane with edges passes through those tests as a box without height. The tests need
 * perpendicular axes of unit length, which a unit quaternion gives. A ray helper writes distance
 * and normal only on a hit.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/physics/Ray.h"

namespace engine {

namespace {

constexpr float kParallel = 1e-6f;

// Half the length of the shape's shadow on a line through its centre along `axis`.
float Extent(const WorldShape& s, const glm::vec3& axis) {
    if (s.kind == ShapeKind::Sphere) {
        return s.radius;
    }
    // Adds up the shadows of the three half edges: half extents (1, 2, 3) on the world axes reach
    // 2 along y, and (1 + 2) / sqrt(2), about 2.12, along the diagonal between x and y.
    return s.half.x * std::abs(glm::dot(s.axes[0], axis)) +
           s.half.y * std::abs(glm::dot(s.axes[1], axis)) +
           s.half.z * std::abs(glm::dot(s.axes[2], axis));
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 d = b.center - a.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

// Boxes here include planes with edges (no height).
bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
    const glm::vec3 d = sphere.center - box.center;
    float outside = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float along = glm::dot(d, box.axes[i]);
        // Only the part beyond a face counts, so the sum is the squared distance to the box's
        // nearest point. Half extents (1, 1, 1) and an offset of (3, 2, 0) give 4 + 1 = 5: radius
        // 2 misses, radius 3 overlaps. A centre inside gives 0.
        const float beyond = std::abs(along) - box.half[i];
        if (beyond > 0.0f) {
            outside += beyond * beyond;
        }
    }
    return outside <= sphere.radius * sphere.radius;
}

// Separating axes: the 3 + 3 face axes and the 9 edge-pair axes.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Holds b's axes in a's frame, so the tests below work from this table and t alone.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // The small addition keeps near-parallel edge pairs from giving a false axis.
            absR[i][j] = std::abs(r[i][j]) + kParallel;
        }
    }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ha = a.half;
    const glm::vec3& hb = b.half;
    for (int i = 0; i < 3; ++i) {
        const float rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
        if (std::abs(t[i]) > ha[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
        // The centre offset along b's axis j, rebuilt from its parts along a's axes.
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + hb[j]) {
            return false;
        }
    }
    // Each candidate axis is the cross product of an edge of a and an edge of b. It is
    // perpendicular to both, so only the other two half extents of each box enter. It is not
    // normalised: both sides of the comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool UnboundedPlaneWith(const WorldShape& plane, const WorldShape& other) {
    const glm::vec3& n = plane.axes[1];
    if (other.kind == ShapeKind::Plane && other.unbounded) {
        const glm::vec3 c = glm::cross(n, other.axes[1]);
        // The squared length of the cross product is the squared sine of the angle between the
        // normals, hence the squared tolerance.
        if (glm::dot(c, c) > kParallel * kParallel) {
            return true;  // two planes that are not parallel always cross
        }
        // Parallel planes meet only where they coincide, give or take rounding.
        return std::abs(glm::dot(other.center - plane.center, n)) <= 1e-5f;
    }
    return std::abs(glm::dot(other.center - plane.center, n)) <= Extent(other, n);
}

// Entry into a box along the ray by slabs; false when it misses or starts inside.
bool RayBox(const WorldShape& box, const Ray& ray, float maxDistance, float& distance,
            glm::vec3& normal) {
    const glm::vec3 d = ray.origin - box.center;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(d, box.axes[i]);
        const float v = glm::dot(ray.direction, box.axes[i]);
        const float h = box.half[i];
        // A ray along the slab never crosses its faces: it misses from outside, and from within
        // this axis sets no limit. This also keeps a near-zero v out of the divisions.
        if (std::abs(v) < kParallel) {
            if (std::abs(o) > h) {
                return false;
            }
            continue;
        }
        float t0 = (-h - o) / v;
        float t1 = (h - o) / v;
        float sign = -1.0f;  // entering through the face on the negative side
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // The slab entered last decides the distance and the face. With half extents of 1, a ray
        // from (-3, 0, 0) along +x gives t0 = 2 and t1 = 4, so it hits at 2 with normal -x.
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    // No axis is set when the direction is zero; a negative entry means that the ray starts inside
    // or the box lies behind it.
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) {
        return false;
    }
    distance = enter;
    normal = box.axes[enterAxis] * enterSign;
    return true;
}

bool RayPlane(const WorldShape& plane, const Ray& ray, float maxDistance, float& distance,
              glm::vec3& normal) {
    const glm::vec3& n = plane.axes[1];
    const float v = glm::dot(ray.direction, n);
    if (std::abs(v) < kParallel) {
        return false;
    }
    const float t = glm::dot(plane.center - ray.origin, n) / v;
    if (t < 0.0f || t > maxDistance) {
        return false;
    }
    if (!plane.unbounded) {
        const glm::vec3 local = ray.GetPoint(t) - plane.center;
        if (std::abs(glm::dot(local, plane.axes[0])) > plane.half.x ||
            std::abs(glm::dot(local, plane.axes[2])) > plane.half.z) {
            return false;
        }
    }
    distance = t;
    // A negative v means the ray runs against the plane's normal, which then already faces the
    // origin.
    normal = v < 0.0f ? n : -n;
    return true;
}

bool RaySphere(const WorldShape& s, const Ray& ray, float maxDistance, float& distance,
               glm::vec3& normal) {
    const glm::vec3 m = ray.origin - s.center;
    const float c = glm::dot(m, m) - s.radius * s.radius;
    if (c < 0.0f) {
        return false;  // starts inside
    }
    const float b = glm::dot(m, ray.direction);
    if (b > 0.0f) {
        return false;  // outside and pointing away
    }
    // Solves the quadratic for a direction of unit length. From 3 units away, straight at a sphere
    // of radius 1: b = -3, c = 8, disc = 1, so t = 3 - 1 = 2.
    const float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) {
        return false;
    }
    distance = t;
    const glm::vec3 out = ray.GetPoint(t) - s.center;
    const float len = glm::length(out);
    // A sphere of zero radius is hit at its very centre, where no outward direction exists.
    normal = len > 0.0f ? out / len : -ray.direction;
    return true;
}

}  // namespace

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

WorldShape WorldShape::Box(const glm::vec3& center, const glm::quat& rotation,
                           const glm::vec3& half) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.axes[0] = rotation * glm::vec3(1, 0, 0);
    s.axes[1] = rotation * glm::vec3(0, 1, 0);
    s.axes[2] = rotation * glm::vec3(0, 0, 1);
    s.half = half;
    return s;
}

WorldShape WorldShape::Plane(const glm::vec3& center, const glm::quat& rotation,
                             const glm::vec2& half, bool unbounded) {
    WorldShape s = Box(center, rotation, glm::vec3(half.x, 0.0f, half.y));
    s.kind = ShapeKind::Plane;
    s.unbounded = unbounded;
    if (unbounded) {
        s.half = glm::vec3(0.0f);
    }
    return s;
}

float WorldShape::BoundRadius() const {
    if (kind == ShapeKind::Sphere) {
        return radius;
    }
    if (unbounded) {
        return std::numeric_limits<float>::infinity();
    }
    // The centre-to-corner distance: half extents (2, 3, 6) give 7.
    return glm::length(half);
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (unbounded) {
        return UnboundedPlaneWith(*this, other);
    }
    // Overlap is symmetric, so the arguments can be swapped to put the plane first.
    if (other.unbounded) {
        return UnboundedPlaneWith(other, *this);
    }
    const bool sphere = kind == ShapeKind::Sphere;
    const bool otherSphere = other.kind == ShapeKind::Sphere;
    if (sphere && otherSphere) {
        return SphereSphere(*this, other);
    }
    if (sphere) {
        return SphereBox(*this, other);
    }
    if (otherSphere) {
        return SphereBox(other, *this);
    }
    return BoxBox(*this, other);
}

bool WorldShape::Raycast(const Ray& ray, float maxDistance, float& distance,
                         glm::vec3& normal) const {
    switch (kind) {
        case ShapeKind::Sphere:
            return RaySphere(*this, ray, maxDistance, distance, normal);
        case ShapeKind::Box:
            return RayBox(*this, ray, maxDistance, distance, normal);
        case ShapeKind::Plane:
            return RayPlane(*this, ray, maxDistance, distance, normal);
    }
    return false;
}

}  // namespace engine
