// The overlay of a battle on the shipped data, read from the dumps of a headless run: plates
// over every point, the health bars, icons over marching groups, and the upgrade button of the
// selected point pressed through the same touches a finger gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SoftwareRenderBackend.h"
#include "game/Game.h"
#include "tests/support/Dumps.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using valdrum_test::DumpLines;
using valdrum_test::PointNamed;
using valdrum_test::TempFolder;

// The game as `valdrum --headless --seed 11 --script` runs it.
class OverlayScenario : public ::testing::Test {
  protected:
    OverlayScenario() {
        runtime.GetRandom().Seed(11);
        Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
        runtime.Service<engine::ScreenCapture>().SetBackend(&pictures);
        runtime.GetScenes().LoadSceneNow(0);
        Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
    }

    // Runs the steps, then dumps once; the dump.
    json Play(const std::string& steps) {
        const std::string file = (folder / "dump.json").string();
        runner.Run(json::parse("[" + steps + (steps.empty() ? "" : ", ") + R"({"dump": ")" + file +
                               R"("}])"),
                   "overlay.json");
        return DumpLines(TempFolder::Read(file)).back();
    }

    // The upgrade buttons among the interface's buttons (the screens have theirs too).
    static json UpgradeButtons(const json& dump) {
        json found = json::array();
        for (const json& button : dump["buttons"]) {
            if (button["path"].get<std::string>().find("UpgradeButton") != std::string::npos) {
                found.push_back(button);
            }
        }
        return found;
    }

    static const json& PlateOf(const json& dump, const std::string& point) {
        for (const json& plate : dump["plates"]) {
            if (plate["point"] == point) {
                return plate;
            }
        }
        throw std::out_of_range("no plate over " + point);
    }

    // Where the battle camera shows a point of the running location.
    json ScreenOf(const std::string& point) {
        engine::Scene& scene = *runtime.GetScenes().ActiveScene();
        const auto* camera = scene.Find("GameCamera")->GetComponent<engine::Camera>();
        for (const auto& root : scene.Roots()) {
            if (const engine::GameObject* found = root->Find("ControlPoints/" + point)) {
                const glm::vec3 at = camera->WorldToScreenPoint(found->GetTransform().Position());
                return {at.x, at.y};
            }
        }
        throw std::out_of_range("no point " + point);
    }

    TempFolder folder;
    engine::Runtime runtime;
    engine::SoftwareRenderBackend pictures{runtime};
    engine::HeadlessBackend backend{runtime, 1.0 / 60.0, {720, 1280}};
    engine::ScriptRunner runner{backend};
};

TEST_F(OverlayScenario, EveryPointShowsItsCountAndTheSelectedOneBuysItsUpgradeByATap) {
    const json start = Play(R"({"select_unit": "ROAD"})");
    ASSERT_EQ(start["plates"].size(), start["points"].size());
    for (const json& point : start["points"]) {
        const json& plate = PlateOf(start, point["name"]);
        const std::string count = std::to_string(point["garrison"].get<int>());
        EXPECT_EQ(plate["text"], point["owner"] == "Neutral"
                                     ? "[b]" + count
                                     : "[b]" + count + " / " +
                                           std::to_string(point["maxCount"].get<int>()) + "[/b]");
        EXPECT_EQ(plate["icon"].is_null(), point["kind"] == "Castle") << point["name"];
        EXPECT_FALSE(plate["button"]);
    }
    EXPECT_EQ(PlateOf(start, "Mill")["icon"], "icon_scout");
    EXPECT_EQ(start["castleHealth"],
              json::parse(R"([{"point": "HomeCastle", "value": 1}, {"point": "EnemyCastle",
                               "value": 1}])"));
    EXPECT_TRUE(UpgradeButtons(start).empty());

    // A marching group carries its icon.
    const json marching = Play(R"({"swipe": ["HomeCastle", "Mill"]}, {"until_clock": 1})");
    EXPECT_GE(marching["groupIcons"].get<int>(), 1);

    // Taken and tapped, the Mill offers its upgrade, and the button is where a finger finds it.
    const json offered = Play(R"({"until_clock": 12}, {"tap": "Mill"})");
    ASSERT_EQ(offered["selected"], "Mill");
    const json& plate = PlateOf(offered, "Mill");
    EXPECT_TRUE(plate["button"]);
    EXPECT_EQ(plate["cost"], 5);
    EXPECT_EQ(plate["buttonColor"], "active");
    EXPECT_EQ(plate["progress"], nullptr);
    ASSERT_EQ(UpgradeButtons(offered).size(), 1u);
    EXPECT_EQ(UpgradeButtons(offered)[0]["path"], plate["buttonPath"]);
    const int garrison = PointNamed(offered, "Mill")["garrison"];

    const json upgrading = Play(R"({"click": ")" + plate["buttonPath"].get<std::string>() +
                                R"("}, {"until_clock": 14}, {"screenshot": ")" +
                                (folder / "upgrade.png").string() + R"("})");
    EXPECT_TRUE(PointNamed(upgrading, "Mill")["upgrading"]);
    EXPECT_EQ(PointNamed(upgrading, "Mill")["garrison"], garrison - 5);
    EXPECT_FALSE(PlateOf(upgrading, "Mill")["button"]);
    EXPECT_NEAR(PlateOf(upgrading, "Mill")["progress"].get<double>(), 0.5, 0.06);
    EXPECT_TRUE(UpgradeButtons(upgrading).empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "upgrade.png"));

    const json done = Play(R"({"until_clock": 17})");
    EXPECT_EQ(PointNamed(done, "Mill")["level"], 2);
    EXPECT_TRUE(PlateOf(done, "Mill")["button"]);
    EXPECT_EQ(PlateOf(done, "Mill")["cost"], 10);
    EXPECT_EQ(PlateOf(done, "Mill")["progress"], nullptr);
}

// A finger that goes down on the upgrade button and slides off it is not a gesture on the
// battlefield until it leaves the button, and where it leaves it there is no point to send
// from: the drag across the Mill to the castle sends nobody and buys nothing.
TEST_F(OverlayScenario, ASwipeThatStartsOnAButtonSendsNobody) {
    const json offered =
        Play(R"({"select_unit": "ROAD"}, {"swipe": ["HomeCastle", "Mill"]}, {"until_clock": 12},
                {"tap": "Mill"})");
    ASSERT_TRUE(PlateOf(offered, "Mill")["button"]);
    const json upgrade = UpgradeButtons(offered).at(0);
    const glm::vec2 button(upgrade["screen"][0], upgrade["screen"][1]);
    const json mill = ScreenOf("Mill");
    const json castle = ScreenOf("HomeCastle");
    const glm::vec2 way[] = {button, {mill[0], mill[1]}, {castle[0], castle[1]}};
    std::string drag;
    // Small steps, as a finger moves from frame to frame: down over the Mill, on to the castle.
    for (int leg = 0; leg < 2; ++leg) {
        for (int i = 0; i < 20; ++i) {
            const glm::vec2 at = glm::mix(way[leg], way[leg + 1], static_cast<float>(i) / 20.0f);
            drag += R"({"touch": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]}, ";
        }
    }
    drag += R"({"touch": )" + castle.dump() + "}, ";
    const json after = Play(drag + R"({"lift": true})");
    for (const json& group : after["groups"]) {
        EXPECT_NE(group["owner"], "Human") << after["groups"];
    }
    EXPECT_EQ(PointNamed(after, "Mill")["garrison"], PointNamed(offered, "Mill")["garrison"]);
    EXPECT_FALSE(PointNamed(after, "Mill")["upgrading"]) << "the finger left the button";
    EXPECT_EQ(after["selected"], "Mill");
}

}  // namespace
