/*
 * Tests the overlay atlas by drawing it anew with Overlay() and holding it against three things:
 * the shipped description and picture, the icon names used in the data files, and the layout rules
 * for rectangles and borders. A change to the drawing code therefore needs the shipped files
 * written again, and a new icon name in the data needs a sprite of that name.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/resources/PngFile.h"
#include "tools/sprites/AtlasPacker.h"
#include "tools/sprites/OverlaySprites.h"

using namespace Project_Valdrum::SpriteTools;

namespace {

const std::filesystem::path kSource(VALDRUM_SOURCE_DIR);

// The sprites are all added before Pack(), and the tests read the entries, height and pixels only
// after it.
AtlasPacker Overlay() {
    AtlasPacker atlas;
    OverlaySprites::AddAll(atlas);
    atlas.Pack();
    return atlas;
}

// A file that cannot be opened fails the test but returns a null value, so the caller carries on
// instead of parsing an empty stream.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return in ? nlohmann::json::parse(in) : nlohmann::json();
}

}  // namespace

// The shipped atlas is what the tool draws: a hand edit would be lost at the next run.
TEST(SpriteTool, ShippedAtlasMatchesWhatTheToolDraws) {
    const AtlasPacker atlas = Overlay();
    const auto folder = kSource / "resources/Sprites";
    EXPECT_EQ(ReadJson(folder / "Overlay.json"), nlohmann::json(atlas.Describe("Overlay.png")))
        << "run: valdrum-sprites resources/Sprites";

    engine::PngFile::Picture shipped;
    std::string error;
    ASSERT_TRUE(engine::PngFile::Read(folder / "Overlay.png", shipped, error)) << error;
    // The sizes are asserted, not just expected: the loop below uses one index for both pictures,
    // which needs them to have the same dimensions.
    ASSERT_EQ(shipped.width, AtlasPacker::WIDTH);
    ASSERT_EQ(shipped.height, atlas.Height());
    int differing = 0;
    for (std::size_t i = 0; i < shipped.rgba.size(); ++i) {
        // A unit of rounding either way: the same drawing on another machine's floats.
        differing += std::abs(shipped.rgba[i] - atlas.Pixels()[i]) > 1 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "run: valdrum-sprites resources/Sprites";
}

namespace {

// Every value of a field named like "_icon" or "IconID" in the data assets.
void CollectIcons(const nlohmann::json& value, std::set<std::string>& out) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            std::string lower = key;
            for (char& c : lower) {
                // tolower is undefined for negative values, which a plain char can hold, hence the
                // cast to unsigned char first.
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            // Any key containing "icon" counts, but only with a string as its value; "_icon" and
            // "IconID" both match once lowered.
            if (lower.find("icon") != std::string::npos && item.is_string()) {
                out.insert(item.get<std::string>());
            }
            // Goes down whatever the key was, so icons nested in objects or lists are found too.
            // Plain values end the recursion.
            CollectIcons(item, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) {
            CollectIcons(item, out);
        }
    }
}

}  // namespace

TEST(SpriteTool, EveryIconTheDataNamesIsDrawn) {
    const AtlasPacker atlas = Overlay();
    std::set<std::string> names;
    for (const auto& e : atlas.Entries()) {
        names.insert(e.name);
    }
    std::set<std::string> icons;
    for (const auto& file : std::filesystem::directory_iterator(kSource / "resources/DataBases")) {
        CollectIcons(ReadJson(file.path()), icons);
    }
    // Guards against a pass with nothing checked, should the field names change and no icon be
    // collected.
    EXPECT_GE(icons.size(), 4u);
    for (const std::string& icon : icons) {
        EXPECT_TRUE(names.contains(icon)) << icon;
    }
}

TEST(SpriteTool, SpritesLieApartInsideThePictureAndBordersFitThem) {
    const AtlasPacker atlas = Overlay();
    const auto& entries = atlas.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The rectangle is x, y, width and height, so a.x + a.z is the right edge and a.y + a.w
        // the far edge in y.
        const glm::ivec4 a = entries[i].rect;
        EXPECT_GE(a.x, AtlasPacker::PADDING) << entries[i].name;
        EXPECT_LE(a.x + a.z + AtlasPacker::PADDING, AtlasPacker::WIDTH) << entries[i].name;
        EXPECT_LE(a.y + a.w, atlas.Height()) << entries[i].name;
        // The border's x and z share the width and its y and w the height. Together they may fill
        // the sprite but not overlap.
        const glm::ivec4 b = entries[i].border;
        EXPECT_LE(b.x + b.z, a.z) << entries[i].name;
        EXPECT_LE(b.y + b.w, a.w) << entries[i].name;
        // Starting at i + 1 compares each pair once and no sprite with itself.
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const glm::ivec4 c = entries[j].rect;
            // Apart by the padding at least, on one axis or the other.
            const bool apart = a.x + a.z + AtlasPacker::PADDING <= c.x ||
                               c.x + c.z + AtlasPacker::PADDING <= a.x ||
                               a.y + a.w + AtlasPacker::PADDING <= c.y ||
                               c.y + c.w + AtlasPacker::PADDING <= a.y;
            EXPECT_TRUE(apart) << entries[i].name << " and " << entries[j].name;
        }
    }
}
