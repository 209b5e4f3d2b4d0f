#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlProgram.h"

namespace engine {

class TexturePage;
class UiDrawList;

// The interface's draw list over the battlefield as one batch: every quad in one buffer, a
// texture a page of the list, which goes to the card when the page's version changes and only
// then, and a call for each run of quads of one page. Blended, in the list's order, with
// nothing hidden by depth. Needs its GL context current.
class GlQuadBatch {
  public:
    // Frames a page may go undrawn before its texture is let go.
    static constexpr std::uint64_t KEEP_FRAMES = 120;

    GlQuadBatch() = default;
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    bool Build(std::string& whyNot);
    // Draws the list's quads over the bound framebuffer of `screen` pixels.
    void Draw(const UiDrawList& list, glm::ivec2 screen);

    // Times a page went to the card, and the calls of the last Draw.
    std::uint64_t Uploads() const { return uploads_; }
    std::size_t CallsDrawn() const { return calls_; }

  private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        std::uint8_t color[4];
    };
    struct Texture {
        unsigned int id = 0;
        std::uint32_t version = 0;
        glm::ivec2 size{0};
        std::uint64_t lastDrawn = 0;
    };
    // The page's texture, uploaded again when its version asks.
    unsigned int TextureOf(const TexturePage& page);

    GlProgram program_;
    int screenUniform_ = -1;
    unsigned int array_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    std::unordered_map<std::uint32_t, Texture> pages_;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
    std::size_t calls_ = 0;
    std::size_t indexedQuads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
