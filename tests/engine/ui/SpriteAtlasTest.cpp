// An atlas that names a file outside its folder, or sprites that are not rectangles of its
// picture, does not load: its file, the place and the rule in one message.
#include "engine/ui/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/AssetFormatException.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestAtlas.h"

namespace {

class SpriteAtlasTest : public ui_test::UiFixture {
  protected:
    // The atlases written later name a picture beside themselves, so the root and the test files
    // have to be in place before the first of them loads.
    SpriteAtlasTest() {
        rt.Service<engine::Resources>().SetRoot(folder.Path());
        valdrum_test::WriteTestAtlas(folder.Path());
    }
    // The message loading an atlas of `fields` and drawing from it gives, or "" when it loads.
    std::string ErrorOf(const std::string& fields) {
        // A new name for each call, A0, A1 and so on, makes each atlas load from its own file and
        // not be answered by one loaded earlier.
        const std::string name = "Sprites/A" + std::to_string(files++);
        valdrum_test::TempFolder::Write(folder / (name + ".json"),
                                        R"({"type": "SpriteAtlas", "fields": {)" + fields + "}}");
        try {
            // Asking for the page is what makes the atlas load, and an error in the file comes out
            // of this call. Exceptions of other types are not caught and fail the test.
            ui().AtlasPage(name);
        } catch (const engine::AssetFormatException& e) {
            return e.what();
        }
        return "";
    }

    valdrum_test::TempFolder folder;
    int files = 0;
};

TEST_F(SpriteAtlasTest, SpritesInsideThePictureLoad) {
    // These are the largest values that fit: the rectangle covers the whole 17x9 picture, and the
    // borders use it up exactly, 2 + 15 = 17 across and 1 + 8 = 9 down.
    EXPECT_EQ(ErrorOf(R"("texture": "Test.png", "sprites": [
        {"name": "a", "rect": [0, 0, 17, 9], "border": [2, 1, 15, 8]}])"),
              "");
}

TEST_F(SpriteAtlasTest, WhatCannotBeDrawnNamesThePlaceAndTheRule) {
    // Each row breaks one rule. The borders of 3 and 2 need 5 pixels of a sprite 4 wide, and
    // sprite b would end at 15 + 4 = 19 in a picture 17 wide. The index in the path is the
    // sprite's place in the list, counted from 0.
    const struct {
        std::string fields;
        std::string message;
    } cases[] = {
        {R"("texture": "../Test.png", "sprites": [])",
         "at /fields/texture: expected the file name of a PNG picture beside the atlas, without "
         "folders"},
        {R"("texture": "Test.png", "sprites": [{"name": "a", "rect": [-1, 0, 2, 2]}])",
         "at /fields/sprites/0/rect: expected [x, y, width, height] in pixels, each from 0 to "
         "16384"},
        {R"("texture": "Test.png", "sprites": [{"name": "a", "rect": [0, 0, 2, 1e30]}])",
         "at /fields/sprites/0/rect: expected [x, y, width, height]"},
        {R"("texture": "Test.png", "sprites": [{"name": "a", "rect": [0, 0, 4, 4],
            "border": [3, 0, 2, 0]}])",
         "at /fields/sprites/0/border: expected [left, top, right, bottom] from 0, left and right "
         "within the sprite's width"},
        {R"("texture": "Test.png", "sprites": [{"name": "a", "rect": [0, 0, 1, 1]},
            {"name": "b", "rect": [15, 0, 4, 4]}])",
         "at /fields/sprites/1/rect: expected a rectangle inside the 17x9 picture Test.png"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.fields);
        // Only part of the message is looked for, since the whole also names the atlas file.
        EXPECT_NE(error.find(c.message), std::string::npos) << error << "\n  wanted: " << c.message;
    }
}

}  // namespace
