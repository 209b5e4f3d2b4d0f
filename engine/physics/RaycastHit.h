#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    // The transform of the collider's object.
    Transform* transform = nullptr;
    glm::vec3 point{0.0f};
    // Surface normal at the point, facing the ray's origin.
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
