#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Pictures as PNG files, through SDL2_image, written whole or not at all: encoded in memory
// first, then written as a WholeFile. A write that fails (a full disk, say) leaves no cut-off
// file behind; false, and errno says why.
class PngFile {
  public:
    static bool Write(SDL_Surface* picture, const std::filesystem::path& file);
    // Writes `size` pixels of `rgba` (rows from the top, four bytes a pixel).
    static bool Write(const std::filesystem::path& file, glm::ivec2 size,
                      const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
