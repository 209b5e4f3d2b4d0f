#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/gl/GlProgram.h"

namespace engine {

// The interface over the battlefield as one call: textured, tinted quads of the screen, all
// taking their texels from one page of RGBA pixels kept on the CPU. The page goes to the card
// when its version changes, and only then. Drawn last, blended, with nothing hidden by depth.
// Needs its GL context current.
class GlQuadBatch {
  public:
    // A rectangle of the screen in pixels (y down from the top-left corner) showing a rectangle
    // of the page (0..1 across and down it), its texels times `color` (RGBA, 0..255).
    struct Quad {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        std::uint8_t color[4] = {255, 255, 255, 255};
    };
    // Rows from the top, four bytes a pixel, not premultiplied. A new `version` whenever the
    // pixels change.
    struct Page {
        glm::ivec2 size{0};
        const std::uint8_t* pixels = nullptr;
        std::uint64_t version = 0;
    };

    GlQuadBatch() = default;
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    bool Build(std::string& whyNot);
    // Draws the quads in their order over the bound framebuffer of `screen` pixels.
    void Draw(const std::vector<Quad>& quads, const Page& page, glm::ivec2 screen);

    // Times a page went to the card.
    std::uint64_t Uploads() const { return uploads_; }

  private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        std::uint8_t color[4];
    };
    void Upload(const Page& page);

    GlProgram program_;
    int screenUniform_ = -1;
    unsigned int array_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    unsigned int texture_ = 0;
    glm::ivec2 textureSize_{0};
    std::uint64_t version_ = 0;
    bool uploaded_ = false;
    std::uint64_t uploads_ = 0;
    std::size_t indexedQuads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
