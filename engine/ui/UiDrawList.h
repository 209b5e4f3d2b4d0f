#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/TexturePage.h"

namespace engine {

// One textured, coloured rectangle of the interface, in screen pixels.
//
// - `min`, `max`: top-left and bottom-right corners in pixels of the screen, x right, y down.
//   Quads are never rotated; min < max on both axes.
// - `uvMin`, `uvMax`: the texels at those corners, in 0..1 of the page's width and height,
//   v down (v = 0 is the page's top row). Sample with linear filtering.
// - `color`: r, g, b, a bytes, straight alpha. The drawn colour is texel * color, channel by
//   channel, blended over what is there with alpha (src * a + dst * (1 - a)).
// - `page`: the id of the TexturePage the texels come from.
struct UiQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    std::uint8_t color[4] = {255, 255, 255, 255};
    std::uint32_t page = 0;
};

// What the interface draws in one frame, over the battlefield, in this order: the quads one
// after the other, a later one over an earlier one. It is plain data so that any backend can
// draw it: SDL_Renderer takes runs of quads of one page as one geometry call, OpenGL ES one
// batch of textured quads. `Pages()` lists every page a quad may name, by id; a backend keeps
// a texture per page id and uploads it again when the page's version changes. The list is
// refilled each frame in place, so once it has grown a frame allocates nothing.
class UiDrawList {
  public:
    const std::vector<UiQuad>& Quads() const { return quads_; }
    const std::vector<const TexturePage*>& Pages() const { return pages_; }
    // The page with that id, or none.
    const TexturePage* Page(std::uint32_t id) const;

    void Clear() {
        quads_.clear();
        pages_.clear();
    }
    void AddPage(const TexturePage& page) { pages_.push_back(&page); }
    UiQuad& AddQuad() { return quads_.emplace_back(); }

  private:
    std::vector<UiQuad> quads_;
    std::vector<const TexturePage*> pages_;
};

}  // namespace engine
