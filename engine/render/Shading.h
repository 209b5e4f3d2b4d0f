#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

// How every renderer lights a surface, and the material floats that change how a mesh is drawn,
// so that the software renderer and the GPU one paint the same picture. Faces are flat: a face
// is lit by the sun on the side the camera sees.
struct Shading {
    // The sun: from above, a little from the left and from the viewer.
    static constexpr glm::vec3 LIGHT_DIRECTION{-0.35f, 1.0f, -0.45f};
    // Light that reaches faces turned away from the sun.
    static constexpr float AMBIENT = 0.6f;
    // Above 0: back faces are left out (a face's front is the side from which its corners run
    // clockwise).
    static constexpr const char* CULL = "_Cull";
    // The strip bend (amplitude and frequency) of the drag arrow's material.
    static constexpr const char* BEND_AMPLITUDE = "_Amplitude";
    static constexpr const char* BEND_FREQUENCY = "_Frequency";

    // How bright a face with this world normal is: AMBIENT in the shade, 1 facing the sun.
    static float Shade(const glm::vec3& normal);
    // Drawn without blending: its alpha is a whole 255 out of 255.
    static bool IsOpaque(const Color& color) { return color.a * 255.0f + 0.5f >= 255.0f; }
};

}  // namespace engine
