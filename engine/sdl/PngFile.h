#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Pictures as PNG files, through SDL2_image.
class PngFile {
  public:
    // Writes `size` pixels of `rgba` (rows from the top, four bytes a pixel); false when the
    // file cannot be written.
    static bool Write(const std::filesystem::path& file, glm::ivec2 size,
                      const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
