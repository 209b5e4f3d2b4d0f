#pragma once

#include <glm/glm.hpp>

namespace engine {

class Material;

// Our stand-in for a bending shader. A material with the float parameters "_Amplitude" (A) and
// "_Frequency" (F) bends the strip it paints sideways: a vertex at (x, y, z) in the mesh's own
// space is drawn at
//
//     (x, y + A * sin(F * z), z)
//
// z being the distance along the strip (a strip runs along its local forward axis from its
// origin) and y its width axis, which the drag arrow's roll lays flat on the ground. A = 0 or
// F = 0 leaves the strip straight; the sign of A picks the side it bows to.
class StripBend {
  public:
    StripBend() = default;
    StripBend(float amplitude, float frequency) : amplitude_(amplitude), frequency_(frequency) {}
    // The bend a material asks for; straight when it has neither parameter.
    static StripBend Of(const Material& material);

    float Amplitude() const { return amplitude_; }
    float Frequency() const { return frequency_; }
    bool IsStraight() const { return amplitude_ == 0.0f || frequency_ == 0.0f; }

    // How far sideways the strip is drawn at a distance along it.
    float Offset(float distance) const;
    glm::vec3 Apply(const glm::vec3& local) const;

  private:
    float amplitude_ = 0.0f;
    float frequency_ = 0.0f;
};

}  // namespace engine
