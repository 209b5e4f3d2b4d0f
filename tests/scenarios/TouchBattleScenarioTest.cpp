// A short battle on the shipped data played by taps and swipes only, through the same input a
// finger gives: the human takes the Mill, the neutral village next to its castle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/Dumps.h"
#include "tests/support/ScriptedGame.h"

namespace {

using nlohmann::json;
using valdrum_test::PointNamed;
using valdrum_test::ScriptedGame;

// The game as `valdrum --headless --seed 11 --script` runs it, from the boot scene on.
class TouchBattleScenario : public ::testing::Test, public ScriptedGame {
  protected:
    TouchBattleScenario() { Start(); }

    std::vector<json> Play(const std::string& steps) {
        return ScriptedGame::Play(steps, "touch.json");
    }

    static std::vector<json> GroupsOf(const json& dump, const std::string& owner) {
        std::vector<json> groups;
        for (const json& group : dump["groups"]) {
            if (group["owner"] == owner) {
                groups.push_back(group);
            }
        }
        return groups;
    }
};

TEST_F(TouchBattleScenario, TapsSelectAndASwipeOfHalfTheCastleTakesTheMill) {
    const std::string shot = (folder / "mill.png").string();
    const auto dumps = Play(R"([
        {"select_unit": "ROAD"},
        {"tap": "HomeCastle"}, {dump},
        {"tap": "Mill"}, {dump},
        {"tap": "HomeCastle"}, {"percent": 0.5},
        {"swipe": ["HomeCastle", "Mill"]}, {"until_clock": 1}, {dump},
        {"until_clock": 8}, {dump},
        {"tap": "Mill"}, {dump},
        {"screenshot": ")" + shot +
                            R"("}
    ])");
    ASSERT_EQ(dumps.size(), 5u);

    // A tap on the human's castle selects it, one on a neutral village deselects.
    EXPECT_EQ(dumps[0]["session"]["state"], "Running");
    EXPECT_EQ(dumps[0]["selected"], "HomeCastle");
    EXPECT_EQ(dumps[1]["selected"], nullptr);
    EXPECT_EQ(PointNamed(dumps[1], "Mill")["owner"], "Neutral") << "a tap sends nothing";
    EXPECT_TRUE(GroupsOf(dumps[1], "Human").empty());
    const int castle = PointNamed(dumps[1], "HomeCastle")["garrison"].get<int>();
    ASSERT_EQ(castle, 35);

    // Half of 35 is 17.5, asked for as 18; scouts leave in whole lines of four, so 20 march.
    const json& marching = dumps[2];
    const auto human = GroupsOf(marching, "Human");
    ASSERT_EQ(human.size(), 1u);
    EXPECT_EQ(human[0]["unit"], "ROAD");
    EXPECT_EQ(human[0]["units"], 20);
    EXPECT_EQ(PointNamed(marching, "HomeCastle")["garrison"], castle - 20);
    EXPECT_EQ(marching["selected"], "HomeCastle") << "a swipe leaves the selection alone";

    // The group empties the Mill's garrison of 4 and takes it.
    const json& taken = dumps[3];
    const json& mill = PointNamed(taken, "Mill");
    EXPECT_EQ(mill["owner"], "Human");
    EXPECT_EQ(mill["unit"], "ROAD");
    EXPECT_GT(mill["garrison"].get<int>(), 0);
    EXPECT_TRUE(GroupsOf(taken, "Human").empty());
    EXPECT_EQ(taken["session"]["state"], "Running");

    // Now the human's, the Mill can be selected.
    EXPECT_EQ(dumps[4]["selected"], "Mill");

    ASSERT_TRUE(std::filesystem::exists(shot));
    ASSERT_NE(pictures.Surface(), nullptr);
    EXPECT_EQ(pictures.Surface()->w, 720);
    EXPECT_EQ(pictures.Surface()->h, 1280);
}

}  // namespace
