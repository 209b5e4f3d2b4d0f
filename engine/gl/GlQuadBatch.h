#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/gl/GlProgram.h"

namespace engine {

class GlPageTextures;
class UiDrawList;

// The interface's draw list over the battlefield as one batch: every quad in one buffer, a
// texture a page of the list (GlPageTextures, which uploads a page again only when it changes),
// and a call for each run of quads of one page. Blended, in the list's order, with nothing
// hidden by depth. Needs its GL context current.
class GlQuadBatch {
  public:
    explicit GlQuadBatch(GlPageTextures& pages) : pages_(pages) {}
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    bool Build(std::string& whyNot);
    // Draws the list's quads over the bound framebuffer of `screen` pixels.
    void Draw(const UiDrawList& list, glm::ivec2 screen);

    // The calls of the last Draw.
    std::size_t CallsDrawn() const { return calls_; }

  private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        std::uint8_t color[4];
    };

    GlProgram program_;
    int screenUniform_ = -1;
    unsigned int array_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    GlPageTextures& pages_;
    std::size_t calls_ = 0;
    std::size_t indexedQuads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
