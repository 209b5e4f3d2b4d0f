// The shipped texts: both languages, every key the game asks for, every character drawable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

namespace {

using nlohmann::json;

const std::filesystem::path kResources(VALDRUM_RESOURCES_DIR);

// A file that can't be opened is recorded as a failure and gives a null value, so the parser isn't
// run on a dead stream. Text that isn't valid JSON still throws out of the parse.
json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return in ? json::parse(in) : json();
}

// The keys the scenes' texts name, walking every object of a scene file.
void SceneKeys(const json& objects, std::set<std::string>& keys) {
    for (const json& object : objects) {
        // An object without components or children counts as having empty lists of them, which is
        // also what ends the recursion below at the leaves.
        for (const json& component : object.value("components", json::array())) {
            if (component["type"] == "Localize") {
                keys.insert(component["fields"]["key"].get<std::string>());
            }
        }
        SceneKeys(object.value("children", json::array()), keys);
    }
}

std::set<std::string> KeysTheGameUses() {
    // Keys listed by hand; the unit views and the scenes add theirs below. A text that only code
    // asks for has to be added here, or the comparison with the tables fails.
    std::set<std::string> keys = {"music", "on",        "off",       "victory",     "defeat",
                                  "draw",  "none_desc", "road_desc", "attack_desc", "defence_desc"};
    const json views = Read(kResources / "DataBases/UnitsViewsDatabase.json");
    for (const json& unit : views["fields"]["units"]) {
        keys.insert(unit["_name"].get<std::string>());
    }
    // Each entry of the folder is parsed as a scene, whatever its name or extension.
    for (const auto& entry : std::filesystem::directory_iterator(kResources / "Scenes")) {
        SceneKeys(Read(entry.path()), keys);
    }
    return keys;
}

TEST(LocalizationTables, BothLanguagesHaveATextForEveryKeyTheGameUsesAndNoOther) {
    const std::set<std::string> used = KeysTheGameUses();
    for (const char* language : {"RU", "ENG"}) {
        const json table = Read(kResources / "Localization" / (std::string(language) + ".json"));
        std::set<std::string> keys;
        for (const auto& [key, text] : table.items()) {
            keys.insert(key);
            EXPECT_FALSE(text.get<std::string>().empty()) << language << " " << key;
        }
        // Comparing whole sets catches both mistakes: a key without a text and a text left over
        // that nothing uses.
        EXPECT_EQ(keys, used) << language;
        EXPECT_NE(table["music"].get<std::string>().find("{0}"), std::string::npos)
            << language << ": the music text holds the place of the state word";
    }
}

TEST(LocalizationTables, TheShippedFontDrawsEveryCharacterOfBothLanguages) {
    engine::FontFace regular(engine::GlyphAtlas::FindFont(kResources, engine::FontStyle::Regular));
    engine::FontFace bold(engine::GlyphAtlas::FindFont(kResources, engine::FontStyle::Bold));
    // The folder is checked because a font found elsewhere would make the character checks below
    // say nothing about the shipped one.
    EXPECT_EQ(engine::GlyphAtlas::FindFont(kResources, engine::FontStyle::Regular).parent_path(),
              kResources / "Fonts");
    for (const char* language : {"RU", "ENG"}) {
        const json table = Read(kResources / "Localization" / (std::string(language) + ".json"));
        for (const auto& [key, text] : table.items()) {
            const std::string value = text.get<std::string>();
            // The loop has no step of its own: NextCharacter moves the position past the character
            // it reads. The texts are UTF-8, where a Cyrillic letter takes two bytes, so stepping
            // byte by byte would split it.
            for (std::size_t at = 0; at < value.size();) {
                const char32_t c = engine::TextLayout::NextCharacter(value, at);
                EXPECT_TRUE(regular.HasCharacter(c) && bold.HasCharacter(c))
                    << language << " " << key << ": U+" << std::hex << static_cast<int>(c);
            }
        }
    }
}

}  // namespace
