/*
 * Tests the way from a level description to the location the game loads: sampling road curves,
 * parsing and validating the JSON, and writing the result. Most cases start from SmallLevel(),
 * whose three points are all joined to each other, and ErrorOf() turns a rejected description into
 * its message. The last test runs the same parser and writer over the project's own descriptions
 * and compares the outcome with the shipped files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/level/LevelDescription.h"
#include "tools/level/LocationWriter.h"
#include "tools/level/RoadCurve.h"

using namespace Project_Valdrum::LevelTools;

namespace {

// The order matters to the tests: points H, A and V have the indexes 0, 1 and 2, and the neighbour
// lists expected below follow the order of the roads.
nlohmann::json SmallLevel() {
    return nlohmann::json::parse(R"({
      "name": "Test",
      "points": [
        {"id": "H", "kind": "Castle", "position": [0, -2], "owner": "Human"},
        {"id": "A", "kind": "Castle", "position": [0, 2], "owner": "AI"},
        {"id": "V", "kind": "Village", "position": [1, 0], "owner": "Neutral", "garrison": 3, "produces": "ROAD"}
      ],
      "roads": [
        {"from": "H", "to": "V", "controls": [[1, -2]]},
        {"from": "A", "to": "H"},
        {"from": "V", "to": "A"}
      ]
    })");
}

// An empty result means that the description was accepted. Other exceptions than the parser's own
// are caught as well, and then fail on the comparison of the text.
std::string ErrorOf(const nlohmann::json& level) {
    try {
        LevelDescription::Parse(level, "test.level.json");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(RoadCurve, EndsLieExactlyOnThePointsAndStepsAreEven) {
    RoadCurve curve({-1.7f, -2.0f}, {{-2.3f, -0.6f}, {-2.3f, 0.6f}}, {-1.7f, 2.0f});
    const auto points = curve.Sample(0.25f);
    // Two steps at least are needed, or the loop below would compare nothing.
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points.front(), glm::vec3(-1.7f, 0.0f, -2.0f));
    EXPECT_EQ(points.back(), glm::vec3(-1.7f, 0.0f, 2.0f));
    // The first step is the yardstick: later ones may differ from it by 0.02, and none may exceed
    // the asked spacing of 0.25 by more than 0.01.
    const float first = glm::distance(points[0], points[1]);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_NEAR(glm::distance(points[i], points[i + 1]), first, 0.02f);
        EXPECT_LE(glm::distance(points[i], points[i + 1]), 0.26f);
    }
    // A straight road with no control points is a straight line.
    const auto straight = RoadCurve({0, 0}, {}, {0, 1}).Sample(0.25f);
    // A length of 1 at a spacing of 0.25 gives four steps and so five points; the one at index 2
    // lies halfway, at z 0.5.
    EXPECT_EQ(straight.size(), 5u);
    EXPECT_NEAR(straight[2].z, 0.5f, 1e-6f);
}

TEST(LevelTool, NeighboursFollowRoadOrderAndRoadsJoinTheirPoints) {
    const auto level = LevelDescription::Parse(SmallLevel(), "test.level.json");
    const auto looks = std::filesystem::path(VALDRUM_SOURCE_DIR) / "tools/levels/looks";
    const nlohmann::json out = LocationWriter(looks).Write(level);
    EXPECT_EQ(out["name"], "Location_Test");
    const auto& location = out["components"][0]["fields"];
    EXPECT_EQ(location["_playerBase"]["path"], "ControlPoints/H");
    EXPECT_EQ(location["_aiBase"]["path"], "ControlPoints/A");
    // Only the village is listed here: the two castles appear as the bases instead.
    ASSERT_EQ(location["_controlPoints"].size(), 1u);
    const auto& points = out["children"][0]["children"];
    auto neighbours = [&](int i) {
        std::vector<std::string> names;
        for (const auto& n : points[i]["components"][0]["fields"]["_neighbours"]) {
            names.push_back(n["ControlPoint"]["path"]);
        }
        return names;
    };
    // A road counts for both of its ends. H gets V from the first road and A from the second,
    // although that one is written from A to H.
    EXPECT_EQ(neighbours(0), (std::vector<std::string>{"ControlPoints/V", "ControlPoints/A"}));
    EXPECT_EQ(neighbours(1), (std::vector<std::string>{"ControlPoints/H", "ControlPoints/V"}));
    EXPECT_EQ(neighbours(2), (std::vector<std::string>{"ControlPoints/H", "ControlPoints/A"}));
    EXPECT_EQ(points[2]["components"][0]["fields"]["_unitProduces"], "ROAD");
    EXPECT_EQ(points[2]["components"][0]["fields"]["_initialUnitsCount"], 3);
    // The second child holds the roads, and index 1 in it is the straight road from A to H.
    const auto& road = out["children"][1]["children"][1]["components"][0]["fields"];
    EXPECT_EQ(road["PointA"]["path"], "ControlPoints/A");
    // The points run in the direction the road is written, from A at z 2 to H at z -2, and a
    // position [x, z] becomes [x, 0, z].
    EXPECT_EQ(road["Points"].front(), nlohmann::json({0.0, 0.0, 2.0}));
    EXPECT_EQ(road["Points"].back(), nlohmann::json({0.0, 0.0, -2.0}));
}

TEST(LevelTool, BadDescriptionsNameThePlaceAndWhatWasExpected) {
    struct Case {
        const char* patch;  // JSON merge patch onto the small level
        const char* message;
    };
    // A merge patch replaces a whole array, so a patch with "points" leaves just the points it
    // names while the old roads stay. Those roads then lead to absent ids, yet the expected
    // message is about the point: points have to be checked before roads. The garrison 4294967297
    // is 2^32 + 1, which would pass as 1 if it were cut to 32 bits, and the last case has 17
    // controls, one above the limit.
    const Case cases[] = {
        {R"({"points": [{"id": "H", "kind": "Fort", "position": [0, 0], "owner": "Human"}]})",
         "test.level.json: /points/0/kind: expected one of Castle, Village, Tower"},
        {R"({"roads": [{"from": "H", "to": "X"}]})",
         "test.level.json: /roads/0/to: expected the id of a point"},
        {R"({"roads": [{"from": "H", "to": "H"}]})",
         "test.level.json: /roads/0/to: expected another point than the road starts at"},
        {R"({"roads": [{"from": "H", "to": "A"}, {"from": "A", "to": "H"}, {"from": "V", "to": "A"}]})",
         "test.level.json: /roads/1: expected one road at most between two points"},
        {R"({"roads": [{"from": "H", "to": "A"}]})",
         "test.level.json: /points/2: expected a point joined to the others by roads"},
        // Numbers beyond what the game plays, and lists longer than a level can use.
        {R"({"points": [{"id": "H", "kind": "Castle", "position": [1e300, 0], "owner": "Human"}]})",
         "test.level.json: /points/0/position: expected a position [x, z], each from -100 to 100"},
        {R"({"points": [{"id": "V", "kind": "Village", "position": [0, 0], "owner": "Neutral",
                          "garrison": 4294967297, "produces": "ROAD"}]})",
         "test.level.json: /points/0/garrison: expected a whole number from 0 to 1000000"},
        {R"({"points": [{"id": "V", "kind": "Village", "position": [0, 0], "owner": "Neutral",
                          "garrison": -1, "produces": "ROAD"}]})",
         "test.level.json: /points/0/garrison: expected a whole number from 0 to 1000000"},
        {R"({"roads": [{"from": "H", "to": "V", "controls": [[0, 0], [0, 0], [0, 0], [0, 0],
           [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0],
           [0, 0], [0, 0], [0, 0]]}]})",
         "test.level.json: /roads/0/controls: expected a list of at most 16 positions [x, z]"},
    };
    for (const Case& c : cases) {
        // A fresh level for each case, so that patches do not pile up.
        nlohmann::json level = SmallLevel();
        level.merge_patch(nlohmann::json::parse(c.patch));
        EXPECT_EQ(ErrorOf(level), c.message) << c.patch;
    }
    nlohmann::json crowded = SmallLevel();
    crowded["points"] = nlohmann::json::array();
    // One more than the 100 allowed. The copies all share the id H, but the expected message is
    // about the size of the list, so that check has to come first.
    for (int i = 0; i < 101; ++i) {
        crowded["points"].push_back(SmallLevel()["points"][0]);
    }
    EXPECT_EQ(ErrorOf(crowded), "test.level.json: /points: expected a list of 1 to 100 points");
    // The 257th opening bracket is the first beyond 256 levels, hence column 257 in the message.
    std::istringstream deep(std::string(300, '[') + std::string(300, ']'));
    EXPECT_THROW(
        {
            try {
                LevelDescription::ReadJson(deep, "deep.level.json");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(),
                             "deep.level.json: at line 1, column 257: expected at most 256 "
                             "levels of nested arrays and objects");
                // Thrown on after its text is checked, because EXPECT_THROW has to see the
                // exception itself.
                throw;
            }
        },
        std::runtime_error);
    nlohmann::json neutralCastle = SmallLevel();
    // Index 1 is the castle A; the neutral owner is fine for the village but not here.
    neutralCastle["points"][1]["owner"] = "Neutral";
    EXPECT_EQ(
        ErrorOf(neutralCastle),
        "test.level.json: /points/1/owner: expected Human or AI: a castle never starts neutral");
}

// The shipped locations are written by the tool: a hand edit would be lost at the next run.
TEST(LevelTool, ShippedLocationsMatchTheirDescriptions) {
    namespace fs = std::filesystem;
    const fs::path source(VALDRUM_SOURCE_DIR);
    const LocationWriter writer(source / "tools/levels/looks");
    // The battles' levels, and the stress battle's apart from them.
    const std::pair<const char*, const char*> folders[] = {
        {"tools/levels", "resources/Prefabs/Locations"},
        {"tools/levels/stress", "resources/Prefabs/Stress"}};
    int checked = 0;
    for (const auto& [descriptions, templates] : folders) {
        // The iterator does not enter subfolders, so the stress folder needs its own row above.
        for (const auto& entry : fs::directory_iterator(source / descriptions)) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with(".level.json")) {
                continue;
            }
            std::ifstream in(entry.path());
            const auto level = LevelDescription::Parse(nlohmann::json::parse(in), name);
            // The suffix ".level.json" has 11 characters: "Test.level.json" becomes "Test.json" in
            // the folder of the templates.
            const fs::path shipped =
                source / templates / (name.substr(0, name.size() - 11) + ".json");
            std::ifstream out(shipped);
            ASSERT_TRUE(out) << shipped << " is missing: run the level tool";
            // Both sides are compared as parsed JSON, so the indentation of the shipped file does
            // not matter.
            EXPECT_EQ(nlohmann::json::parse(out), writer.Write(level))
                << shipped << " differs from " << name << ": run the level tool";
            ++checked;
        }
    }
    // Without a lower bound the test would pass when no descriptions were found at all.
    EXPECT_GE(checked, 4);
}
