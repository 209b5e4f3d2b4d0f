#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>

namespace engine {

class TexturePage;

// The textures of the interface's pages on the card, shared by everything GL draws from them
// (the interface's quads and the sprites on the ground take texels from the same atlas): a page
// goes up the first time it is drawn and again only when its version changes. Pages undrawn for
// a while are let go. Needs its GL context current.
class GlPageTextures {
  public:
    // Frames a page may go undrawn before its texture is let go.
    static constexpr std::uint64_t KEEP_FRAMES = 120;

    GlPageTextures() = default;
    ~GlPageTextures();
    GlPageTextures(const GlPageTextures&) = delete;
    GlPageTextures& operator=(const GlPageTextures&) = delete;

    // The page's texture, bound to the active texture unit, its pixels as they are now.
    unsigned int Bind(const TexturePage& page);
    // Ends a frame: textures of pages not bound for KEEP_FRAMES frames go.
    void Sweep();

    // Times a page went to the card, and the textures held.
    std::uint64_t Uploads() const { return uploads_; }
    std::size_t Size() const { return textures_.size(); }

  private:
    struct Texture {
        unsigned int id = 0;
        std::uint32_t version = 0;
        glm::ivec2 size{0};
        std::uint64_t lastBound = 0;
    };

    std::unordered_map<std::uint32_t, Texture> textures_;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine
