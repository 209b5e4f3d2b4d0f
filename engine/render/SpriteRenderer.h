#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a sprite by name as a rectangle in its object's local x-y plane, centred on the
// object: the sprite's picture from a sprite atlas (the top of the picture along local +y),
// times a tint, unlit. An object turned 90 degrees about x lays it flat on the ground. Without
// a sprite name the rectangle is filled with the tint, lit like a face of a mesh.
//
// Authored fields: "sprite" (a name in the atlas), "atlas" (resource path of a SpriteAtlas;
// empty for the overlay's), "size" (world units before the object's scale, [1, 1]), "color"
// (the tint; white).
class SpriteRenderer : public Renderer {
  public:
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    const std::string& Atlas() const { return atlas_; }
    void SetAtlas(std::string atlas) { atlas_ = std::move(atlas); }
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
    std::string atlas_;
    glm::vec2 size_{1.0f, 1.0f};
    Color color_;
};

}  // namespace engine
