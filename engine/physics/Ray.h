#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line from an origin along a direction of unit length.
struct Ray {
    Ray() = default;
    // The direction is normalised; a zero direction stays zero and hits nothing.
    Ray(const glm::vec3& origin, const glm::vec3& direction)
        : origin(origin), direction(Normalised(direction)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

  private:
    static glm::vec3 Normalised(const glm::vec3& v) {
        const float length = glm::length(v);
        return length > 0.0f ? v / length : glm::vec3(0.0f);
    }
};

}  // namespace engine
