/*
 * Tests the checker of include directions between folders, first on a small made-up tree in a
 * temporary folder, then on a faulty rule text, and last on the project itself. Problems are
 * flattened into one string by Lines(), so a single comparison covers their number, order and
 * wording.
 */
#include "tools/layers/LayerRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

using Valdrum::Tools::LayerRules;

std::string Lines(const std::vector<LayerRules::Problem>& problems) {
    std::string out;
    for (const auto& p : problems) {
        out += p.file + ": " + p.what + "\n";
    }
    return out;
}

TEST(LayerRules, IncludesGoDownOnlyAndNeighboursStayApart) {
    valdrum_test::TempFolder root;
    for (const char* folder : {"engine/core", "engine/scene", "game/ai", "game/input", "game/x"}) {
        std::filesystem::create_directories(root / folder);
    }
    auto write = [&](const std::string& file, const std::string& text) {
        valdrum_test::TempFolder::Write(root / file, text);
    };
    write("engine/core/Object.h", "#pragma once\n");
    // An include of a lower layer and a system header: neither may be reported.
    write("engine/scene/Scene.h", "#include \"engine/core/Object.h\"\n#include <vector>\n");
    write("engine/core/Bad.h", "// the core reaches up\n#include \"engine/scene/Scene.h\"\n");
    // The first include stays within its own folder and is allowed. The second has blanks around
    // the hash sign and must still be recognised.
    write("game/ai/Ai.cpp", "#include \"game/ai/Ai.h\"\n  #  include \"game/input/Touch.h\"\n");
    // Going down past a layer is allowed, so only the second line is a problem, although game/gone
    // does not exist on disk.
    write("game/input/Touch.h", "#include \"engine/scene/Scene.h\"\n#include \"game/gone/X.h\"\n");
    write("game/x/Lost.h", "\n");

    const LayerRules rules = LayerRules::Parse(
        "# lowest first\nengine/core\n\nengine/scene  # scenes\ngame/ai game/input\n");
    // Layers count from 0, and comment and blank lines take no number: engine/core is 0,
    // engine/scene 1, and the two folders sharing a line are both 2.
    EXPECT_EQ(rules.LayerOf("engine/scene"), 1);
    EXPECT_EQ(rules.LayerOf("game/input"), 2);
    // No "app" folder was made here, and naming it adds no problem to the list.
    EXPECT_EQ(Lines(rules.Check(root.Path(), {"engine", "game", "app"})),
              "engine/core/Bad.h:2: includes engine/scene/Scene.h from engine/scene, which sits "
              "above engine/core\n"
              "game/ai/Ai.cpp:2: includes game/input/Touch.h from game/input, a neighbour of "
              "game/ai\n"
              "game/input/Touch.h:2: includes game/gone/X.h from game/gone, which is in no layer\n"
              "game/x/Lost.h: its folder game/x is in no layer\n");
}

TEST(LayerRules, AFolderListedTwiceIsRefusedWithItsLine) {
    try {
        LayerRules::Parse("engine/core\nengine/scene engine/core\n");
        // Reached only when Parse accepts the text, which must fail the test too.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "line 2: engine/core is listed twice");
    }
}

// The project's own tree keeps its layers.
TEST(LayerRules, TheProjectKeepsItsLayers) {
    std::ifstream in(std::filesystem::path(VALDRUM_SOURCE_DIR) / "tools" / "layers.txt");
    std::stringstream text;
    text << in.rdbuf();
    const LayerRules rules = LayerRules::Parse(text.str());
    // Comparing with an empty string makes a failure print the offending includes.
    EXPECT_EQ(Lines(rules.Check(VALDRUM_SOURCE_DIR, {"engine", "game", "app", "tools"})), "");
}

}  // namespace
