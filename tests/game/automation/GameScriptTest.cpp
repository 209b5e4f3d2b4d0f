/*
 * Plays JSON scripts against the real game scenes without a window and checks what they leave
 * behind: the state written by dump steps, or the text of the ScriptError that stops them. Prepare
 * writes the boot scene and two locations into the fixture's folder; RunScript then loads scene 0,
 * registers the game's steps, runs the script and parses the dump file. Several dump steps may
 * name one file, which then gives one JSON object per step, in script order, so a test reads its
 * dumps by index. Two tests drive the runtime themselves, because they need the frame count or a
 * start past the boot scene.
 */
#include "game/automation/GameScript.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptError.h"
#include "engine/headless/ScriptRunner.h"
#include "game/Game.h"
#include "game/automation/SessionWatch.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/Dumps.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using ValdrumTests::SessionFixture;

// The game's scenes from the boot scene on, with two locations, as the app runs them.
void Prepare(SessionFixture& f) {
    // The loader's field names scene 1, so a script begins before there is a session and reaches
    // the battle scene only by running frames.
    f.Write("Scenes/Boot", R"([{"name": "SceneLoader", "components": [
        {"type": "SceneLoader", "fields": {"_sceneNameOrIndex": "1"}}]}])");
    // Ridge has two points and Meadow three, so the number of points in a dump also tells which
    // location is in play.
    f.Location("L0", "Ridge", {{"Home", "Castle", "Human"}, {"Enemy", "Castle", "AI"}});
    f.Location("L1", "Meadow",
               {{"Home", "Castle", "Human"},
                {"Enemy", "Castle", "AI"},
                {"Mill", "Village", "Neutral", 7, "ATTACK"}});
    f.Scenes(true, true);
}

// The path hangs on the fixture's own root, so two fixtures in one test write to separate files.
std::string DumpsOf(const SessionFixture& f) {
    return (f.root / "dumps.jsonl").string();
}

// Runs the script from the boot scene on and reads back the dumps, one object per line.
std::vector<json> RunScript(SessionFixture& f, const std::string& steps) {
    // Each run starts again at the boot scene, even when the same fixture has already played a
    // script.
    f.runtime.GetScenes().LoadSceneNow(0);
    engine::HeadlessBackend backend(f.runtime, 1.0 / 60.0);
    engine::ScriptRunner runner(backend);
    // Steps such as select_unit and tap belong to the game, so they must be registered before the
    // runner meets them in the script.
    Project_Valdrum::Game::RegisterScriptSteps(f.runtime, runner);
    // The second argument is the name that error messages open with, as in "test.json: step [0]".
    runner.Run(json::parse(steps), "test.json");
    return valdrum_test::DumpLines(valdrum_test::TempFolder::Read(DumpsOf(f)));
}

// The fixture base is built before the constructor body runs, so Prepare can already write files
// and set up scenes. Each test gets a fixture of its own.
class GameScriptTest : public ::testing::Test, public SessionFixture {
  protected:
    GameScriptTest() { Prepare(*this); }
    std::vector<json> Run(const std::string& steps) { return RunScript(*this, steps); }
    // Gives one dump step as JSON text, to be joined with commas into a script. The path goes in
    // as it stands, without escaping.
    std::string Dump() const { return R"({"dump": ")" + DumpsOf(*this) + R"("})"; }
};

// The five dumps are, in order: the boot scene, the prepared session, the battle just after the
// choice, the battle at 10 s, and the end at 300 s.
TEST_F(GameScriptTest, ASessionIsPreparedChosenProducedAndDrawnAtThreeHundredSeconds) {
    // Two frames are enough for the boot scene to load the battle scene and for the session to be
    // prepared.
    const auto dumps = Run(
        "[" + Dump() + R"(, {"frames": 2}, )" + Dump() + R"(, {"select_unit": "ROAD"}, )" + Dump() +
        R"(, {"until_clock": 10}, )" + Dump() + R"(, {"until_clock": 300}, )" + Dump() + "]");
    ASSERT_EQ(dumps.size(), 5u);

    // The dump is const here, and a const json may only be indexed by a key it holds. The null
    // checks in this test therefore need the key to be written with null, not left out.
    EXPECT_EQ(dumps[0]["session"], nullptr) << "the boot scene has no session";

    const json& prepared = dumps[1];
    EXPECT_EQ(prepared["session"]["state"], "Prepared");
    EXPECT_EQ(prepared["session"]["locationIndex"], 1);
    EXPECT_EQ(prepared["session"]["location"], "Meadow");
    EXPECT_EQ(prepared["session"]["seconds"], 0.0);
    // Neutral counts as a player, next to the human and the AI. Index 0 is the human, and the
    // later checks rely on that.
    ASSERT_EQ(prepared["players"].size(), 3u);
    EXPECT_EQ(prepared["players"][0]["type"], "Human");
    EXPECT_EQ(prepared["players"][0]["unit"], nullptr);
    ASSERT_EQ(prepared["points"].size(), 3u);
    // Until a unit is chosen the points have neither owner nor garrison; both come with the start
    // of the battle.
    for (const json& point : prepared["points"]) {
        EXPECT_EQ(point["owner"], nullptr);
        EXPECT_EQ(point["garrison"], nullptr);
    }

    // Choosing a unit is what starts the battle: the state goes from Prepared to Running and the
    // points get their owners and garrisons.
    const json& chosen = dumps[2];
    EXPECT_EQ(chosen["session"]["state"], "Running");
    EXPECT_EQ(chosen["players"][0]["unit"], "ROAD");
    // Home is the human's one point, so the player's total equals its garrison: 40 here and 45
    // after the first cycle.
    EXPECT_EQ(chosen["players"][0]["unitsCount"], 40);
    EXPECT_EQ(chosen["selected"], nullptr);
    const json& home = chosen["points"][0];
    EXPECT_EQ(home["name"], "Home");
    EXPECT_EQ(home["kind"], "Castle");
    EXPECT_EQ(home["owner"], "Human");
    EXPECT_EQ(home["unit"], "ROAD");
    EXPECT_EQ(home["garrison"], 40);
    EXPECT_EQ(home["maxCount"], 80);
    EXPECT_EQ(home["health"], 100);
    EXPECT_EQ(home["level"], 1);
    EXPECT_EQ(home["upgrading"], false);
    const json& mill = chosen["points"][2];
    EXPECT_EQ(mill["kind"], "Village");
    EXPECT_EQ(mill["owner"], "Neutral");
    EXPECT_EQ(mill["unit"], "ATTACK");
    EXPECT_EQ(mill["garrison"], 7);
    // A village has no health, so the dump gives null where a castle gives 100.
    EXPECT_EQ(mill["health"], nullptr);

    const json& produced = dumps[3];
    EXPECT_EQ(produced["session"]["seconds"], 10.0);
    EXPECT_EQ(produced["points"][0]["garrison"], 45) << "one cycle of 5 in 10 s";
    EXPECT_EQ(produced["players"][0]["unitsCount"], 45);
    EXPECT_EQ(produced["points"][2]["garrison"], 7) << "a neutral point never produces";

    // No castle has fallen by 300 s, so the session ends by time and has no winner.
    const json& drawn = dumps[4];
    EXPECT_EQ(drawn["session"]["state"], "Ended");
    EXPECT_EQ(drawn["session"]["ended"], true);
    EXPECT_EQ(drawn["session"]["winner"], nullptr);
    EXPECT_EQ(drawn["session"]["seconds"], 300.0);
    // Thirty cycles of 5 on top of 40 would bring an untouched Home to 190 if nothing held it at
    // its 80. By this time the limit therefore really matters.
    for (const json& point : drawn["points"]) {
        if (point["owner"] != "Neutral") {
            EXPECT_LE(point["garrison"].get<int>(), point["maxCount"].get<int>());
        }
    }
}

// Plays the same 100 s twice, once with 40 dumps on the way and once with a single dump at the
// end, and compares the last states. This works only if two fresh fixtures play the same battle
// frame for frame.
TEST_F(GameScriptTest, DumpingChangesNothingInPlay) {
    std::string often = R"([{"select_unit": "DEFENCE"})";
    // The stops are 2.5, 5, 7.5 and so on up to 40 * 2.5 = 100, so the last dump falls at the same
    // clock time as the one in the quiet run.
    for (int i = 1; i <= 40; ++i) {
        often += R"(, {"until_clock": )" + std::to_string(i * 2.5) + "}, " + Dump();
    }
    // The closing bracket is added only here, and back() picks the dump at 100 s.
    const json withDumps = Run(often + "]").back();

    // A second fixture has its own runtime and folder, so nothing of the first battle or its dump
    // file carries over.
    SessionFixture quiet;
    Prepare(quiet);
    const std::string once = R"({"dump": ")" + DumpsOf(quiet) + R"("})";
    const json withOne =
        RunScript(quiet, R"([{"select_unit": "DEFENCE"}, {"until_clock": 100}, )" + once + "]")
            .back();
    // Equal frame numbers show that 40 short waits run as many frames as one long wait: neither a
    // stop nor a dump costs a frame.
    EXPECT_EQ(withDumps["frame"], withOne["frame"]);
    EXPECT_EQ(withDumps["points"], withOne["points"]);
    EXPECT_EQ(withDumps["players"], withOne["players"]);
}

// A message gives the script's name, the step's index counted from 0, the step's name and then the
// reason. A failure in the second step must therefore say [1].
TEST_F(GameScriptTest, StepsThatCannotBeDoneEndTheScriptWithTheirPlace) {
    // Unit names are matched by case, so "road" is refused, and PEASANT is refused although it is
    // a bonus type. A value of the wrong shape is reported before the state of the game is looked
    // at: a bad swipe in the boot scene complains of its value, while a well-formed tap there
    // complains that no location is in play. Cases about a running battle open with select_unit,
    // which gets from the boot scene to the battle by itself.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"select_unit": "PEASANT"}])",
         "test.json: step [0] \"select_unit\": expected the bonus of a unit type the human may "
         "play (ROAD, ATTACK, DEFENCE), got \"PEASANT\""},
        {R"([{"select_unit": "road"}])",
         "test.json: step [0] \"select_unit\": expected the bonus of a unit type the human may "
         "play (ROAD, ATTACK, DEFENCE), got \"road\""},
        {R"([{"select_unit": "ROAD"}, {"select_unit": "ATTACK"}])",
         "test.json: step [1] \"select_unit\": no unit selection is open: the session is Running"},
        {R"([{"dump": ""}])",
         "test.json: step [0] \"dump\": expected \"-\" for standard output, or a file path, got "
         "\"\""},
        {R"([{"tap": "Home"}])",
         "test.json: step [0] \"tap\": no location is in play, so there is no point \"Home\""},
        {R"([{"select_unit": "ROAD"}, {"tap": "Nowhere"}])",
         "test.json: step [1] \"tap\": no control point named \"Nowhere\" in Meadow; its points "
         "are Home, Enemy, Mill"},
        {R"([{"select_unit": "ROAD"}, {"swipe": ["Home", "Mill"]}])",
         "test.json: step [1] \"swipe\": the point \"Home\" is off the 720x1280 screen"},
        {R"([{"select_unit": "ROAD"}, {"click": "UI/HUD/Plates/Nothing"}])",
         "test.json: step [1] \"click\": there is no object \"UI/HUD/Plates/Nothing\" to click"},
        {R"([{"select_unit": "ROAD"}, {"click": "UI/HUD/Plates"}])",
         "test.json: step [1] \"click\": the object \"UI/HUD/Plates\" is not a button"},
        {R"([{"select_unit": "ROAD"},
             {"click": "UI/HUD/Plates/HUDControlPoint(Clone)#2/UpgradeButton"}])",
         "test.json: step [1] \"click\": the button "
         "\"UI/HUD/Plates/HUDControlPoint(Clone)#2/UpgradeButton\" is inactive"},
        {R"([{"touch": [5, 5]}, {"tap": "Home"}])",
         "test.json: step [1] \"tap\": touch 0 is down already; lift it first"},
        {R"([{"swipe": "Home"}])",
         "test.json: step [0] \"swipe\": expected [\"<from point>\", \"<to point>\"], two control "
         "point names, got \"Home\""},
        {R"([{"swipe": ["Home"]}])",
         "test.json: step [0] \"swipe\": expected [\"<from point>\", \"<to point>\"], two control "
         "point names, got [\"Home\"]"},
        {R"([{"swipe": ["Home", 3]}])",
         "test.json: step [0] \"swipe\": expected [\"<from point>\", \"<to point>\"], two control "
         "point names, got [\"Home\",3]"},
        {R"([{"swipe": ["", "Mill"]}])",
         "test.json: step [0] \"swipe\": expected [\"<from point>\", \"<to point>\"], two control "
         "point names, got [\"\",\"Mill\"]"},
        {R"([{"tap": 3}])", "test.json: step [0] \"tap\": expected a string, got 3"},
        {R"([{"percent": 1.5}])",
         "test.json: step [0] \"percent\": expected the share of a garrison a swipe sends, from 0 "
         "to 1, got 1.5"},
        {R"([{"percent": -0.25}])",
         "test.json: step [0] \"percent\": expected the share of a garrison a swipe sends, from 0 "
         "to 1, got -0.25"},
        {R"([{"percent": "half"}])",
         "test.json: step [0] \"percent\": expected the share of a garrison a swipe sends, from 0 "
         "to 1, got \"half\""},
        {R"([{"select_unit": "ROAD"}, {"hold": "Nowhere"}])",
         "test.json: step [1] \"hold\": no control point named \"Nowhere\" in Meadow; its points "
         "are Home, Enemy, Mill"},
        {R"([{"hold": ["Home"]}])",
         "test.json: step [0] \"hold\": expected a string, got [\"Home\"]"},
        {R"([{"menu": "pause"}])",
         "test.json: step [0] \"menu\": expected \"open\", \"close\", \"music\" or "
         "\"surrender\", got \"pause\""},
        {R"([{"frames": 3}, {"menu": "open"}])",
         "test.json: step [1] \"menu\": no menu button is on the screen (it is there during a "
         "battle); the session is Prepared"},
        {R"([{"select_unit": "ROAD"}, {"menu": "music"}])",
         "test.json: step [1] \"menu\": the menu is not open"},
        {R"([{"select_unit": "ROAD"}, {"menu": "open"}, {"menu": "open"}])",
         "test.json: step [2] \"menu\": the menu is open already"},
        {R"([{"next": false}])", "test.json: step [0] \"next\": expected true, got false"},
        {R"([{"select_unit": "ROAD"}, {"next": true}])",
         "test.json: step [1] \"next\": no result is on the screen: the session is Running"},
    };
    for (const auto& [script, message] : cases) {
        // The scenes are set up again for each script, so a battle left running by one case does
        // not reach the next.
        SessionFixture::Scenes(true, true);
        try {
            Run(script);
            // FAIL returns from the test, so a script that raises no error also ends the loop. A
            // wrong message below is only recorded, and the remaining cases still run.
            FAIL() << "no error for " << script;
        } catch (const engine::ScriptError& e) {
            // The whole text is compared, so a change of wording in any step's error has to be
            // made in the table as well.
            EXPECT_STREQ(e.what(), message);
        }
    }
}

// After three frames the session is only prepared and its clock stands at 0, so waiting for 50 s
// could not come to an end. The step has to give up at once instead of running frames.
TEST_F(GameScriptTest, WaitingForTheClockWithoutABattleRunsNoFrame) {
    runtime.GetScenes().LoadSceneNow(0);
    // The backend is built here and not through RunScript, because the test needs its frame count
    // afterwards.
    engine::HeadlessBackend backend(runtime, 1.0 / 60.0);
    engine::ScriptRunner runner(backend);
    Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
    runner.Run(json::parse(R"([{"frames": 3}, {"until_clock": 50}])"), "test.json");
    EXPECT_EQ(backend.FramesRun(), 3u);
}

TEST_F(GameScriptTest, TheScreensStepsPressTheirButtonsAndTheDumpShowsTheScreens) {
    // The dumps are: 0 the boot scene, 1 the unit selection, 2 the battle at 50 s, 3 the open
    // menu, 4 the music switched, 5 after the surrender, 6 after next. The menu is closed and
    // opened again before the surrender; opening an open menu is an error, so this also proves
    // that close worked.
    const auto dumps =
        Run("[" + Dump() + R"(, {"frames": 2}, )" + Dump() +
            R"(, {"select_unit": "ATTACK"}, {"until_clock": 50}, )" + Dump() +
            R"(, {"menu": "open"}, )" + Dump() + R"(, {"menu": "music"}, )" + Dump() +
            R"(, {"menu": "close"}, {"menu": "open"}, )" + R"({"menu": "surrender"}, )" + Dump() +
            R"(, {"next": true}, )" + Dump() + "]");
    ASSERT_EQ(dumps.size(), 7u);
    // Picks the screens part of one dump, so each check reads as dump number and key.
    const auto screens = [&](std::size_t i) { return dumps[i]["screens"]; };
    EXPECT_EQ(screens(0)["unitSelection"], false) << "the boot scene";
    EXPECT_EQ(screens(0)["music"], true);
    EXPECT_EQ(screens(0)["lang"], "ENG");
    EXPECT_EQ(screens(0)["percent"], nullptr);

    EXPECT_EQ(screens(1)["unitSelection"], true);
    EXPECT_EQ(screens(1)["battleUI"], false);
    EXPECT_EQ(screens(1)["result"], nullptr);

    EXPECT_EQ(dumps[2]["players"][0]["unit"], "ATTACK") << "the view of ATTACK was pressed";
    EXPECT_EQ(screens(2)["unitSelection"], false);
    EXPECT_EQ(screens(2)["battleUI"], true);
    // The timer counts down from the 300 s of a session: 300 - 50 = 250 s, which is 4:10.
    EXPECT_EQ(screens(2)["timer"], "4:10");
    EXPECT_EQ(screens(2)["menu"], false);
    EXPECT_EQ(screens(2)["paused"], false);

    // Opening the menu pauses the game but leaves the music as it was; the music step then turns
    // it off with the menu still open.
    EXPECT_EQ(screens(3)["menu"], true);
    EXPECT_EQ(screens(3)["paused"], true);
    EXPECT_EQ(screens(3)["music"], true);
    EXPECT_EQ(screens(4)["music"], false);

    // A surrender gives the win to the AI and closes the menu and the battle UI, yet the game
    // stays paused while the result is shown.
    EXPECT_EQ(dumps[5]["session"]["state"], "Ended");
    EXPECT_EQ(dumps[5]["session"]["winner"], "AI");
    EXPECT_EQ(screens(5)["result"], "defeat");
    EXPECT_EQ(screens(5)["battleUI"], false);
    EXPECT_EQ(screens(5)["menu"], false);
    EXPECT_EQ(screens(5)["paused"], true);

    // Going on from the result prepares a session on the other of the two locations, opens the
    // unit selection again and lifts the pause.
    EXPECT_EQ(dumps[6]["session"]["state"], "Prepared");
    EXPECT_NE(dumps[6]["session"]["locationIndex"], dumps[5]["session"]["locationIndex"]);
    EXPECT_EQ(screens(6)["unitSelection"], true);
    EXPECT_EQ(screens(6)["result"], nullptr);
    EXPECT_EQ(screens(6)["paused"], false);
}

TEST_F(GameScriptTest, ATypeNoViewOffersIsNamedWithWhatTheScreenOffers) {
    // This database must be in place before Run loads the scenes. It leaves out DEFENCE and keeps
    // PEASANT, which the selection screen does not offer even when it is listed.
    Write("DataBases/Units", R"({"type": "UnitsDataBase", "fields": {"Units": [
        {"bonusType": "PEASANT"}, {"bonusType": "ROAD"}, {"bonusType": "ATTACK"}]}})");
    try {
        // DEFENCE is a valid value for the step, so it passes the check of names and fails only
        // when no view on the screen offers it.
        Run(R"([{"select_unit": "DEFENCE"}])");
        FAIL() << "DEFENCE was chosen";
    } catch (const engine::ScriptError& e) {
        EXPECT_STREQ(e.what(),
                     "test.json: step [0] \"select_unit\": no view of the unit selection screen "
                     "offers DEFENCE (it offers ROAD, ATTACK)");
    }
}

// Loads the battle scene straight away, with no boot scene and no script steps registered.
TEST_F(GameScriptTest, TheWatchFollowsABattleSceneBootedDirectlyWhoeverAsksForItLater) {
    runtime.GetScenes().LoadSceneNow(1);
    runtime.Frame(1.0f / 60.0f);
    // The test first asks for the watch after the session was prepared, so the answer must cover a
    // state reached before this call.
    EXPECT_EQ(runtime.Service<Project_Valdrum::SessionWatch>().CurrentState(),
              Project_Valdrum::SessionWatch::State::Prepared);
}

}  // namespace
