#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a sprite by name as a rectangle in its object's local x-y plane, centred on the
// object, tinted by a colour.
//
// Authored fields: "sprite", "size" (world units before the object's scale, [1, 1]), "color".
class SpriteRenderer : public Renderer {
  public:
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    const glm::vec2& Size() const { return size_; }
    void SetSize(const glm::vec2& size) { size_ = size; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    const SpriteRenderer* AsSpriteRenderer() const final { return this; }

    // The rectangle's width and height in the world: the size times the object's scale.
    glm::vec2 WorldSize() const;

    static void Describe(TypeBuilder<SpriteRenderer>& b);

  private:
    std::string sprite_;
    glm::vec2 size_{1.0f, 1.0f};
    Color color_;
};

}  // namespace engine
