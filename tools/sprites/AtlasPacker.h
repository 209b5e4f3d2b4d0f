#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/sprites/SpriteCanvas.h"

namespace Project_Valdrum::SpriteTools {

// Packs sprites into one picture: the tallest first, row after row from the top-left, with
// clear texels between them so that filtering never takes in a neighbour. The same sprites
// always give the same picture.
class AtlasPacker {
  public:
    static constexpr int WIDTH = 512;
    static constexpr int PADDING = 2;

    struct Entry {
        std::string name;
        glm::ivec4 rect{0};    // x, y, width, height once packed
        glm::ivec4 border{0};  // left, top, right, bottom: kept unstretched when sliced
    };

    // `border` only for sprites drawn sliced. A name given twice is an error.
    void Add(std::string name, const SpriteCanvas& canvas, glm::ivec4 border = glm::ivec4(0));

    // Packs: the picture is WIDTH wide and as high as the next power of two that holds all.
    void Pack();

    int Height() const { return height_; }
    // Bytes r, g, b, a of the packed picture, rows from the top.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // In the order added, with their places once packed.
    const std::vector<Entry>& Entries() const { return entries_; }

    // The atlas data asset that names the picture `texture`, its sprites by name.
    nlohmann::ordered_json Describe(const std::string& texture) const;

  private:
    std::vector<Entry> entries_;
    std::vector<std::vector<std::uint8_t>> bytes_;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace Project_Valdrum::SpriteTools
