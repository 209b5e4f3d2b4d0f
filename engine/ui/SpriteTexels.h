#pragma once

#include <glm/glm.hpp>

#include "engine/ui/TexturePage.h"

namespace engine {

// Where the picture of a sprite lies on its atlas's page: plain data any backend can draw a
// textured rectangle from. `uvMin` is the picture's top-left corner, `uvMax` its bottom-right,
// in 0..1 of the page, v down. No page when there is no picture to draw.
struct SpriteTexels {
    const TexturePage* page = nullptr;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

}  // namespace engine
