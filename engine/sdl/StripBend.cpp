/*
 * Reads the two bend parameters from a material and moves a vertex's y by a sine of its z.
 */
#include "engine/sdl/StripBend.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Shading.h"

namespace engine {

StripBend StripBend::Of(const Material& material) {
    return {material.GetFloat(Shading::BEND_AMPLITUDE), material.GetFloat(Shading::BEND_FREQUENCY)};
}

float StripBend::Offset(float distance) const {
    // Amplitude 2 and frequency 0.5 at distance 3.14 give 2 * sin(1.57), about 2.
    return amplitude_ * std::sin(frequency_ * distance);
}

glm::vec3 StripBend::Apply(const glm::vec3& local) const {
    return {local.x, local.y + Offset(local.z), local.z};
}

}  // namespace engine
