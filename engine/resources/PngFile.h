#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// PNG pictures as plain RGBA bytes: four bytes a pixel, rows from the top, straight (not
// premultiplied) alpha. Read and written through libpng.
class PngFile {
  public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // False with the reason in `error` when the file is missing or not a PNG.
    static bool Read(const std::filesystem::path& file, Picture& out, std::string& error);
    // False with the reason in `error` when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const Picture& picture,
                      std::string& error);
};

}  // namespace engine
