// The real game's screens, run headless from scripts as a player would go through them: the
// unit choice, a battle with the percentage buttons, the menu, a surrender, the result and the
// next battle; the music switch across two runs; the other language.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsEventStore.h"
#include "tests/support/Dumps.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using valdrum_test::DumpLines;
using valdrum_test::TempFolder;

// Every Play starts the built binary as a new process, so nothing in memory carries over between
// two runs in one test; what the second run knows of the first comes from the data folder they
// share.
class ScreensScenario : public ::testing::Test {
  protected:
    // Runs the script on the test's data folder with more options; its dumps.
    std::vector<json> Play(const std::string& script, const std::string& options = {}) {
        // The script, out and err files are overwritten by each run, while the data folder beside
        // them is kept.
        const auto file = folder / "script.json";
        TempFolder::Write(file, script);
        // The variable is unset for the child so that a developer's own shell setting does not
        // reach the run. The options are left unquoted on purpose: the shell splits "--scene
        // Battle --lang RU" into four arguments.
        const std::string command = "env -u VALDRUM_ANALYTICS_URL " + std::string(VALDRUM_BINARY) +
                                    " --headless --seed 11 --script '" + file.string() +
                                    "' --data-dir '" + (folder / "data").string() + "' " + options +
                                    " > '" + (folder / "out").string() + "' 2> '" +
                                    (folder / "err").string() + "'";
        const int status = std::system(command.c_str());
        // std::system gives a wait status, not an exit code: WEXITSTATUS means something only
        // after WIFEXITED, which is false for a run killed by a signal. A failed run prints its
        // stderr.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << TempFolder::Read(folder / "err");
        return DumpLines(TempFolder::Read(folder / "out"));
    }

    // GoogleTest builds a new fixture for each test, so settings and analytics saved by one test
    // do not reach another.
    TempFolder folder;
};

TEST_F(ScreensScenario, ARoundFromTheChoiceThroughASurrenderToTheNextBattle) {
    const auto dumps = Play(R"([
        {"frames": 3}, {"dump": "-"},
        {"select_unit": "ROAD"}, {"percent": 0.5},
        {"swipe": ["HomeCastle", "Mill"]}, {"until_clock": 12}, {"dump": "-"},
        {"menu": "open"}, {"frames": 30}, {"dump": "-"},
        {"menu": "close"}, {"until_clock": 15}, {"menu": "open"}, {"menu": "surrender"},
        {"dump": "-"}, {"next": true}, {"frames": 2}, {"dump": "-"}
    ])");
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(dumps[0]["screens"]["unitSelection"], true);
    EXPECT_EQ(dumps[0]["screens"]["timer"], "");

    const json& battle = dumps[1];
    EXPECT_EQ(battle["screens"]["battleUI"], true);
    EXPECT_EQ(battle["screens"]["percent"], 0.5);
    // The timer counts down from five minutes: 300 - 12 = 288 seconds, shown as 4:48.
    EXPECT_EQ(battle["screens"]["timer"], "4:48");
    EXPECT_EQ(valdrum_test::PointNamed(battle, "Mill")["owner"], "Human");

    // The menu stops the battle: thirty frames later the clock has not moved.
    const json& paused = dumps[2];
    EXPECT_EQ(paused["screens"]["menu"], true);
    EXPECT_EQ(paused["screens"]["paused"], true);
    EXPECT_EQ(paused["session"]["seconds"], battle["session"]["seconds"]);

    const json& surrendered = dumps[3];
    EXPECT_EQ(surrendered["session"]["winner"], "AI");
    // The clock was let run to 15 before the menu opened again, so neither the thirty paused
    // frames nor the surrender itself adds time.
    EXPECT_EQ(surrendered["session"]["seconds"], 15.0);
    EXPECT_EQ(surrendered["screens"]["result"], "defeat");
    EXPECT_EQ(surrendered["screens"]["paused"], true);

    const json& next = dumps[4];
    EXPECT_EQ(next["session"]["state"], "Prepared");
    EXPECT_EQ(next["session"]["location"], "Ridge");
    EXPECT_EQ(next["screens"]["unitSelection"], true);
    // The pause of the surrendered battle must not leak into the next one.
    EXPECT_EQ(next["screens"]["paused"], false);

    // The analytics heard a defeat after 15 s, then the start of the next level.
    const auto rows = engine::AnalyticsEventStore::ReadFile(folder / "data" / "analytics.sqlite");
    std::vector<std::string> names;
    for (const auto& row : rows) {
        names.push_back(row.name);
    }
    // Stops the test on a mismatch, since rows 3 and 4 are read by position below.
    ASSERT_EQ(names, (std::vector<std::string>{"technical", "technical", "level_start",
                                               "level_finish", "level_start"}));
    const json finish = json::parse(rows[3].params);
    // The parameters are an array of name, type and value triples, so their order is checked too.
    EXPECT_EQ(finish[3], (json{"result", "string", "defeat"}));
    EXPECT_EQ(finish[4], (json{"time", "int", 15}));
    EXPECT_EQ(json::parse(rows[4].params)[1], (json{"level_name", "string", "Ridge"}));
}

TEST_F(ScreensScenario, MusicSwitchedOffStaysOffInTheNextRun) {
    const auto first = Play(R"([{"select_unit": "ATTACK"}, {"menu": "open"}, {"menu": "music"},
        {"menu": "close"}, {"dump": "-"}])");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["screens"]["music"], false);
    // The second script never touches the menu: the switch can be off only because the first run
    // stored it in the data folder.
    const auto second = Play(R"([{"frames": 3}, {"dump": "-"}])");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["screens"]["music"], false);
}

TEST_F(ScreensScenario, EveryBattleSceneOpensOnTheChoiceInEitherLanguage) {
    for (const char* scene : {"Battle", "Practice"}) {
        for (const char* lang : {"RU", "ENG"}) {
            // The first dump comes before a unit is chosen, while the choice is still on screen;
            // the second at 300 seconds, when the battle's time is up.
            const auto dumps = Play(R"([{"frames": 1}, {"dump": "-"}, {"select_unit": "DEFENCE"},
                {"until_clock": 300}, {"dump": "-"}])",
                                    std::string("--scene ") + scene + " --lang " + lang);
            ASSERT_EQ(dumps.size(), 2u) << scene;
            EXPECT_EQ(dumps[0]["screens"]["unitSelection"], true) << scene;
            EXPECT_EQ(dumps[0]["screens"]["lang"], lang) << scene;
            // Only that there is a result is checked, not which, as the outcome may differ between
            // scenes.
            EXPECT_NE(dumps[1]["screens"]["result"], nullptr) << scene;
        }
    }
}

}  // namespace
