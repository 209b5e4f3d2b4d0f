/*
 * Describes the sprite's authored fields on top of those of Renderer, and works out its size in
 * the world.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& b) {
    b.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite_)
        .Field("atlas", &SpriteRenderer::atlas_)
        .Field("size", &SpriteRenderer::size_)
        .Field("color", &SpriteRenderer::color_);
}

// A mirrored object has a negative scale, so the absolute value keeps sizes positive: width 1 at
// scale -2 gives 2.
glm::vec2 SpriteRenderer::WorldSize() const {
    const glm::vec3 scale = transform().LossyScale();
    return {size_.x * std::abs(scale.x), size_.y * std::abs(scale.y)};
}

}  // namespace engine
