#pragma once

#include <SDL.h>

#include <filesystem>

namespace engine {

// Writes a picture as a PNG file whole or not at all: encoded in memory first, then written as a
// WholeFile. A write that fails (a full disk, say) leaves no cut-off file behind; false, and
// errno says why.
class PngFile {
  public:
    static bool Write(SDL_Surface* picture, const std::filesystem::path& file);
};

}  // namespace engine
