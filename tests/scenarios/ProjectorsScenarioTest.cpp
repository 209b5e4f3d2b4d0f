// The ground markers in the real practice battle, driven by taps, swipes and holds through the
// same input a finger gives, checked on the dumps and on the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/Dumps.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using valdrum_test::PointNamed;
using valdrum_test::ScriptedGame;
using valdrum_test::TempFolder;

using Marks = std::map<std::string, bool>;

// The markers of one template in a dump: the point each is under, and whether it is in the
// human colour.
Marks MarkersOf(const json& dump, const std::string& name = "BattleProjector") {
    Marks marks;
    for (const json& marker : dump["projectors"]) {
        if (marker["template"] == name) {
            EXPECT_FALSE(marks.contains(marker["point"])) << "two under " << marker["point"];
            marks[marker["point"].get<std::string>()] = marker["human"].get<bool>();
        }
    }
    return marks;
}

// The practice battle (the opponent never moves) as `valdrum --headless --scene Practice
// --seed 11 --script` plays it, on the shipped resources or on a copy that keeps one location.
class ProjectorsScenario : public ::testing::Test, public ScriptedGame {
  protected:
    // The shipped resources with the Highlands, and their two towers, as the only location.
    std::filesystem::path Highlands() {
        const std::filesystem::path copy = folder / "resources";
        std::filesystem::copy(VALDRUM_RESOURCES_DIR, copy,
                              std::filesystem::copy_options::recursive);
        for (const char* other : {"Location_B_Meadow.json", "Location_C_Ridge.json"}) {
            std::filesystem::remove(copy / "Prefabs/Locations" / other);
        }
        TempFolder::Write(copy / "DataBases/Locations.json", R"({"type": "LocationsDataBase",
            "fields": {"Locations": [{"asset": "Prefabs/Locations/Location_A_Highlands"}]}})");
        return copy;
    }

    std::vector<json> Play(const std::string& steps) {
        return ScriptedGame::Play(steps, "projectors.json");
    }
};

TEST_F(ProjectorsScenario, ASelectionLightsWhatItReachesAndFollowsTheCaptureOfTheMill) {
    Start("Practice");
    const std::string shot = (folder / "swipe.png").string();
    const auto dumps = Play(R"([
        {"select_unit": "ROAD"}, {dump},
        {"tap": "HomeCastle"}, {dump},
        {"percent": 0.5}, {"swipe": ["HomeCastle", "Mill"]}, {"until_clock": 8}, {dump},
        {"hold": "HomeCastle"}, {"hold": "Orchard"}, {dump},
        {"hold": "EnemyCastle"}, {dump}, {"screenshot": ")" +
                            shot + R"("},
        {"lift": true}, {dump},
        {"tap": "Mill"}, {dump},
        {"until_clock": 300}, {dump}
    ])");
    ASSERT_EQ(dumps.size(), 8u);

    EXPECT_EQ(dumps[0]["selectMarker"], nullptr);
    EXPECT_TRUE(dumps[0]["projectors"].empty()) << "the Meadow has no towers";

    // The castle's neighbours, all neutral, in the enemy colour; the castle ringed.
    EXPECT_EQ(dumps[1]["selectMarker"], (json{{"point", "HomeCastle"}, {"scale", 1.1}}));
    EXPECT_EQ(MarkersOf(dumps[1]), (Marks{{"Mill", false}, {"Farm", false}, {"Market", false}}));
    for (const json& marker : dumps[1]["projectors"]) {
        EXPECT_EQ(marker["scale"], 0.66) << marker["point"];
        EXPECT_EQ(marker["color"].size(), 4u);
    }

    // The Mill taken: its marker turns to the human colour and the Orchard behind it lights up.
    ASSERT_EQ(PointNamed(dumps[2], "Mill")["owner"], "Human");
    EXPECT_EQ(MarkersOf(dumps[2]),
              (Marks{{"Mill", true}, {"Farm", false}, {"Market", false}, {"Orchard", false}}));

    // The finger over a marked point adds nothing; over the enemy castle, a marker of its own.
    EXPECT_EQ(MarkersOf(dumps[3]), MarkersOf(dumps[2]));
    Marks withSwipe = MarkersOf(dumps[2]);
    withSwipe["EnemyCastle"] = false;
    EXPECT_EQ(MarkersOf(dumps[4]), withSwipe);
    for (const json& marker : dumps[4]["projectors"]) {
        if (marker["point"] == "EnemyCastle") {
            EXPECT_EQ(marker["scale"], 1.0);
        }
    }
    EXPECT_EQ(MarkersOf(dumps[5]), MarkersOf(dumps[2])) << "the lift takes the swipe marker away";
    EXPECT_EQ(dumps[5]["selected"], "HomeCastle");

    // Selecting the Mill: the castle is marked in the human colour, the Mill ringed smaller.
    EXPECT_EQ(dumps[6]["selectMarker"], (json{{"point", "Mill"}, {"scale", 0.76}}));
    EXPECT_EQ(
        MarkersOf(dumps[6]),
        (Marks{{"HomeCastle", true}, {"Farm", false}, {"Market", false}, {"Orchard", false}}));

    // The draw at 300 s takes every marker away.
    EXPECT_EQ(dumps[7]["session"]["state"], "Ended");
    EXPECT_EQ(dumps[7]["selectMarker"], nullptr);
    EXPECT_TRUE(dumps[7]["projectors"].empty());
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(ProjectorsScenario, TowerRangesShowAllBattleLongInTheirFirstColour) {
    Start("Practice", Highlands());
    const auto dumps = Play(R"([
        {"frames": 1}, {dump},
        {"select_unit": "ATTACK"}, {dump},
        {"swipe": ["HomeCastle", "SouthGate"]}, {"until_clock": 10}, {dump}
    ])");
    ASSERT_EQ(dumps.size(), 3u);
    ASSERT_EQ(dumps[0]["session"]["location"], "Highlands");
    const Marks neutral{{"SouthGate", false}, {"NorthGate", false}};
    for (const json& dump : dumps) {
        EXPECT_EQ(MarkersOf(dump, "ShootingAreaProjector"), neutral);
        for (const json& marker : dump["projectors"]) {
            EXPECT_EQ(marker["scale"], 0.66);
        }
        EXPECT_TRUE(MarkersOf(dump).empty());
    }
    // Taken by the human, the tower keeps the colour its range had at the start.
    EXPECT_EQ(PointNamed(dumps[2], "SouthGate")["owner"], "Human");
}

}  // namespace
