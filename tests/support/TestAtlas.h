#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/PngFile.h"
#include "tests/support/TempFolder.h"

namespace valdrum_test {

// The atlas "Sprites/Test" of a resources folder, for the renderers' sprite tests: a page of 17 x 9
// texels holding "quarters", 8 x 8 in four quarters (red top left, green top right, blue bottom
// left and a clear bottom right), and beside it "checker", 8 x 8 texels, white where the texel's
// column and row add up to an odd number and black elsewhere; a clear texel on the right and at
// the bottom, as atlases leave between their pictures.
inline void WriteTestAtlas(const std::filesystem::path& root) {
    constexpr int kWidth = 17;
    engine::PngFile::Picture picture{kWidth, 9, std::vector<std::uint8_t>(kWidth * 9 * 4)};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &picture.rgba[(y * kWidth + x) * 4];
            if (x >= 8) {
                const std::uint8_t white = (x + y) % 2 == 1 ? 255 : 0;
                p[0] = p[1] = p[2] = white;
                p[3] = 255;
                continue;
            }
            const bool top = y < 4;
            const bool left = x < 4;
            p[0] = top && left ? 255 : 0;
            p[1] = top && !left ? 255 : 0;
            p[2] = !top && left ? 255 : 0;
            p[3] = top || left ? 255 : 0;
        }
    }
    std::filesystem::create_directories(root / "Sprites");
    std::string error;
    ASSERT_TRUE(engine::PngFile::Write(root / "Sprites/Test.png", picture, error)) << error;
    TempFolder::Write(root / "Sprites/Test.json", R"({"type": "SpriteAtlas",
        "fields": {"texture": "Test.png", "sprites": [
          {"name": "quarters", "rect": [0, 0, 8, 8]},
          {"name": "checker", "rect": [8, 0, 8, 8]}]}})");
}

}  // namespace valdrum_test
