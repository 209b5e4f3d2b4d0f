// The stress battle headless, as `valdrum --headless --scene Stress` plays it: both sides' columns
// set out at once, fill the roads, meet in the middle under the towers, and no village falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/automation/StressDriver.h"
#include "game/defence/Tower.h"
#include "tests/support/ScriptedGame.h"

namespace {

using Project_Valdrum::StressDriver;
using Project_Valdrum::Tower;

TEST(StressScenario, BothSidesKeepTheRoadsFullUnderTheTowers) {
    valdrum_test::ScriptedGame game;
    game.Start("Stress");
    engine::Scene* scene = game.runtime.GetScenes().ActiveScene();
    auto* driver = scene->FindObjectOfType<StressDriver>();
    ASSERT_NE(driver, nullptr);

    const auto first = game.Play(R"([{"frames": 1}, {dump}])", "stress");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["session"]["location"], "Stress");
    EXPECT_EQ(first[0]["session"]["state"], "Running");
    // The overlay is on: a plate over every point.
    EXPECT_EQ(first[0]["plates"].size(), first[0]["points"].size());

    int shots = 0;
    const auto towers = scene->FindObjectsOfType<Tower>();
    ASSERT_EQ(towers.size(), 5u);
    for (Tower* tower : towers) {
        tower->OnShoot().AddCallable([&shots](engine::Object*) { ++shots; });
    }
    // Fifteen seconds, a second at a time: the columns meet under the towers and fight.
    int peak = 0;
    for (int second = 0; second < 15; ++second) {
        game.Play(R"([{"frames": 60}])", "stress");
        peak = std::max(peak, driver->Marching());
    }
    // A tower shoots once a second while a target is in range: the five keep firing.
    EXPECT_GE(shots, 5 * 5);
    EXPECT_GT(peak, 3000);
    // At most a group on each of the 12 lanes beyond the aim.
    EXPECT_LE(peak, 5000 + 12 * 60);

    const auto last = game.Play(R"([{dump}])", "stress");
    int human = 0;
    int ai = 0;
    for (const auto& group : last[0]["groups"]) {
        (group["owner"] == "Human" ? human : ai) += 1;
    }
    EXPECT_GT(human, 0);
    EXPECT_GT(ai, 0);
    // Every village keeps the side it started with.
    for (const auto& point : last[0]["points"]) {
        const std::string name = point["name"];
        if (name.starts_with("South")) {
            EXPECT_EQ(point["owner"], "Human") << name;
        } else if (name.starts_with("North")) {
            EXPECT_EQ(point["owner"], "AI") << name;
        }
    }
}

}  // namespace
