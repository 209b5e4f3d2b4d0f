// The real game, run headless from a script the way other tools run it, checked on its dumps.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/Dumps.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using valdrum_test::DumpLines;
using valdrum_test::PointNamed;
using valdrum_test::TempFolder;

class BattleScenario : public ::testing::Test {
  protected:
    // Runs the script, from the boot scene or from `scene`; the dumps it wrote to standard
    // output, one object per line.
    std::vector<json> Play(const std::string& script, const std::string& scene = {}) {
        const auto file = folder / "script.json";
        TempFolder::Write(file, script);
        const std::string command =
            std::string(VALDRUM_BINARY) + " --headless --seed 11 --script '" + file.string() +
            "' --data-dir '" + (folder / "data").string() + "'" +
            (scene.empty() ? "" : " --scene " + scene) + " > '" + (folder / "out").string() +
            "' 2> '" + (folder / "err").string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << TempFolder::Read(folder / "err");
        return DumpLines(TempFolder::Read(folder / "out"));
    }

    TempFolder folder;
};

TEST_F(BattleScenario, AFullSessionFromTheBootSceneOn) {
    const auto dumps = Play(R"([
        {"frames": 3}, {"dump": "-"},
        {"select_unit": "ROAD"}, {"dump": "-"},
        {"until_clock": 20}, {"dump": "-"},
        {"until_clock": 300}, {"dump": "-"}
    ])");
    ASSERT_EQ(dumps.size(), 4u);

    // Prepared: the first session plays the location of index 1; nobody owns anything yet.
    const json& prepared = dumps[0];
    EXPECT_EQ(prepared["session"]["state"], "Prepared");
    EXPECT_EQ(prepared["session"]["locationIndex"], 1);
    EXPECT_EQ(prepared["session"]["seconds"], 0.0);
    ASSERT_EQ(prepared["players"].size(), 3u);
    EXPECT_EQ(prepared["players"][0]["type"], "Human");
    EXPECT_EQ(prepared["players"][0]["unit"], nullptr);
    EXPECT_EQ(prepared["players"][1]["type"], "AI");
    EXPECT_EQ(prepared["players"][2]["type"], "Neutral");
    ASSERT_FALSE(prepared["points"].empty());
    for (const json& point : prepared["points"]) {
        EXPECT_EQ(point["owner"], nullptr) << point["name"];
        EXPECT_EQ(point["garrison"], nullptr) << point["name"];
    }

    // The unit choice assigns every point: the bases to their sides, the rest neutral.
    const json& chosen = dumps[1];
    EXPECT_EQ(chosen["session"]["state"], "Running");
    EXPECT_EQ(chosen["players"][0]["unit"], "ROAD");
    ASSERT_EQ(chosen["points"].size(), prepared["points"].size());
    const json& home = chosen["points"][0];
    const json& enemy = chosen["points"][1];
    EXPECT_EQ(home["kind"], "Castle");
    EXPECT_EQ(home["owner"], "Human");
    EXPECT_EQ(home["unit"], "ROAD");
    EXPECT_EQ(home["garrison"], chosen["players"][0]["unitsCount"]);
    EXPECT_EQ(home["health"], 100);
    EXPECT_EQ(enemy["kind"], "Castle");
    EXPECT_EQ(enemy["owner"], "AI");
    EXPECT_EQ(enemy["unit"], chosen["players"][1]["unit"]);
    for (const json& point : chosen["points"]) {
        EXPECT_NE(point["owner"], nullptr) << point["name"];
        EXPECT_NE(point["garrison"], nullptr) << point["name"];
        for (const json& neighbour : point["neighbours"]) {
            EXPECT_NO_THROW(PointNamed(chosen, neighbour.get<std::string>()));
        }
    }

    // The human's castle produces; marching groups may bring a captured point above its capacity,
    // so the bounds are checked where no group moves (the next test).
    const json& producing = dumps[2];
    EXPECT_EQ(producing["session"]["seconds"], 20.0);
    EXPECT_GT(producing["points"][0]["garrison"].get<int>(), home["garrison"].get<int>());

    // A human who does nothing does not outlast the computer: the session is over by 300 s,
    // a draw only if it ran the full time.
    const json& over = dumps[3];
    EXPECT_EQ(over["session"]["state"], "Ended");
    EXPECT_EQ(over["session"]["ended"], true);
    const double seconds = over["session"]["seconds"].get<double>();
    EXPECT_LE(seconds, 300.0);
    EXPECT_EQ(over["session"]["winner"], seconds < 300.0 ? json("AI") : json(nullptr));
    EXPECT_EQ(over["players"].size(), 3u) << "the players stay until the session is cleared";
}

// Practice: the opponent never moves.
TEST_F(BattleScenario, InPracticeProductionFillsUpAndTheTimeOutDraws) {
    const auto dumps = Play(R"([
        {"select_unit": "DEFENCE"}, {"dump": "-"},
        {"until_clock": 120}, {"dump": "-"},
        {"until_clock": 300}, {"dump": "-"}
    ])",
                            "Practice");
    ASSERT_EQ(dumps.size(), 3u);
    const json& start = dumps[0];
    const json& filled = dumps[1];
    for (std::size_t i = 0; i < filled["points"].size(); ++i) {
        const json& point = filled["points"][i];
        const int before = start["points"][i]["garrison"].get<int>();
        const int now = point["garrison"].get<int>();
        if (point["owner"] == "Neutral") {
            EXPECT_EQ(now, before) << point["name"] << ": a neutral point never produces";
        } else {
            EXPECT_GT(now, before) << point["name"];
            EXPECT_LE(now, point["maxCount"].get<int>()) << point["name"];
        }
    }
    for (const json& player : filled["players"]) {
        if (player["type"] != "Neutral") {
            EXPECT_LE(player["unitsCount"].get<int>(), player["unitsMaxCount"].get<int>());
        }
    }

    const json& drawn = dumps[2];
    EXPECT_EQ(drawn["session"]["state"], "Ended");
    EXPECT_EQ(drawn["session"]["ended"], true);
    EXPECT_EQ(drawn["session"]["winner"], nullptr);
    EXPECT_EQ(drawn["session"]["seconds"], 300.0);
}

}  // namespace
