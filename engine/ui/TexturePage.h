#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A picture that interface quads take their texels from: a sprite atlas or a page of glyphs.
// Plain CPU-side RGBA: four bytes a pixel (r, g, b, a), rows from the top, straight alpha.
// Every page has an id of its own, never reused in a run (the interface hands them out), and
// a version that changes whenever its pixels change, so that a backend uploads a page once and
// again only after a change.
class TexturePage {
  public:
    // A transparent page of the given size.
    TexturePage(std::uint32_t id, int width, int height);
    TexturePage(std::uint32_t id, int width, int height, std::vector<std::uint8_t> rgba);
    TexturePage(const TexturePage&) = delete;
    TexturePage& operator=(const TexturePage&) = delete;

    std::uint32_t Id() const { return id_; }
    std::uint32_t Version() const { return version_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }

    // Pixels to change: call Touch afterwards.
    std::uint8_t* PixelsToWrite() { return rgba_.data(); }
    void Touch() { ++version_; }

  private:
    std::uint32_t id_;
    std::uint32_t version_ = 1;
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace engine
