/*
 * Computes flat sun lighting as one brightness factor per face.
 */
#include "engine/render/Shading.h"

#include <algorithm>

namespace engine {

float Shading::Shade(const glm::vec3& normal) {
    static const glm::vec3 sun = glm::normalize(LIGHT_DIRECTION);
    // A face pointing straight up has a dot product of about 0.87, giving 0.6 + 0.4 * 0.87 = 0.95.
    const float lit = glm::dot(glm::normalize(normal), sun);
    return AMBIENT + (1.0f - AMBIENT) * std::max(0.0f, lit);
}

}  // namespace engine
