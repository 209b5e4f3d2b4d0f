#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ReadContext;
template <class T>
class TypeBuilder;

// The sprites of one picture: a data asset ("type": "SpriteAtlas") beside the PNG file it
// names, each sprite a named rectangle of the picture.
//
// Authored fields: "texture" (the PNG's file name, in the asset's folder), "sprites": a list
// of {"name", "rect": [x, y, width, height] in pixels from the picture's top-left corner,
// "border": [left, top, right, bottom] in pixels, the edges a sliced sprite keeps unstretched}.
// An atlas whose texture names a folder, or whose sprites are not rectangles of the picture with
// their borders inside, does not load.
class SpriteAtlas {
  public:
    // The largest side of a picture an atlas can describe, in pixels.
    static constexpr float MAX_SIDE = 16384.0f;
    // The atlas of the overlay, which widgets use unless told otherwise.
    static constexpr const char* OVERLAY = "Sprites/Overlay";

    struct Sprite {
        std::string name;
        glm::vec4 rect{0.0f};
        glm::vec4 border{0.0f};

        glm::vec2 Size() const { return {rect.z, rect.w}; }
        static void Describe(TypeBuilder<Sprite>& b);
    };

    const std::string& Texture() const { return texture_; }
    const std::vector<Sprite>& Sprites() const { return sprites_; }
    // The sprite of that name, or none.
    const Sprite* Find(std::string_view name) const;

    static void Describe(TypeBuilder<SpriteAtlas>& b);

  private:
    static void CheckRead(const SpriteAtlas& atlas, ReadContext& context);

    std::string texture_;
    std::vector<Sprite> sprites_;
    // Built on the first look-up; the list is not changed after loading.
    mutable std::unordered_map<std::string_view, std::size_t> byName_;
    mutable bool indexed_ = false;
};

}  // namespace engine
