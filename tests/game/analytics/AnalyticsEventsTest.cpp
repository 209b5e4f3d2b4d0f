/*
 * Drives whole runs of the game in memory and compares the analytics events they store, in order,
 * with a list written out by hand. An AnalyticsRun stands for one start of the game on a device:
 * Boot() puts up the analytics object, Battle() then loads the battle scene, and Play(),
 * Surrender() and Next() move sessions along. Events() reads back what the client stored. The
 * settings file is the only thing two runs share, so a test gets a second start on the same device
 * by building another run on the same path.
 */
#include "game/analytics/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsClient.h"
#include "engine/analytics/AnalyticsEventStore.h"
#include "engine/platform/Settings.h"
#include "game/battlefield/AiPlayer.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/ITimeManager.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Project_Valdrum;
using Analytics::AnalyticsEvents;
using nlohmann::json;
using valdrum_test::TempFolder;
using ValdrumTests::SessionFixture;

// One run of the game: a boot scene with the analytics object, then the battle scene, with
// the settings of the device kept in `settingsFile` across runs.
class AnalyticsRun : public SessionFixture {
  public:
    // Capturing starts before the settings are built on the same log, so whatever loading them
    // writes is captured too. The three locations are levels 0, 1 and 2 in this order; the first
    // session plays level 1, Meadow, and after level 2 the next one wraps round to 0.
    explicit AnalyticsRun(const std::filesystem::path& settingsFile) {
        runtime.GetLog().SetCapture(true);
        runtime.Provide(std::make_shared<engine::Settings>(settingsFile, runtime.GetLog()));
        for (const char* name : {"Highlands", "Meadow", "Ridge"}) {
            PlainLocation(std::string("L_") + name, name);
        }
    }

    // Comes before Battle() in a run: the analytics object has to exist already when the battle
    // scene loads for 02_battleStart and the first level_start to be reported.
    AnalyticsEvents& Boot() {
        runtime.GetScenes().CreateEmptyScene("Boot");
        return *Scene().CreateGameObject("AnalyticsEvents")->AddComponent<AnalyticsEvents>();
    }

    // Loads the battle scene of normal play and runs its first frame: the first session is
    // prepared by the start-up object.
    BaseSessionManager& Battle() {
        Scenes(true);
        runtime.GetScenes().LoadSceneNow(AnalyticsEvents::BATTLE_SCENE);
        runtime.Frame(0.0f);
        return *dynamic_cast<BaseSessionManager*>(Container().Resolve<ISessionManager>());
    }

    // The human takes a unit type and the battle runs until the clock reads `seconds` or the
    // session ends.
    void Play(BaseSessionManager& session, float seconds) {
        // Any type would do; choosing one is what sets the battle going.
        session.SetHumanPlayerUnit(&Container().Resolve<UnitsDataBase>()->Units[1]);
        auto* clock = Container().Resolve<ITimeManager>();
        bool ended = false;
        // The handler holds a reference to the local `ended`, so it has to be removed before this
        // method returns; the session lives on and will end later.
        const auto id =
            session.OnSessionEnd().AddCallable([&](engine::Object*, IPlayer*) { ended = true; });
        // Stops on the first frame at or past `seconds`, so the clock overshoots by less than one
        // 0.1 s frame: asked for 12.3, the finish event still reports 12 whole seconds. A large
        // value such as 1000 simply means until the session ends.
        while (!ended && clock->SecondsFromStart() < seconds) {
            runtime.Frame(0.1f);
        }
        session.OnSessionEnd().RemoveCallable(id);
    }

    // The surrender of the menu: the first computer player wins.
    static void Surrender(BaseSessionManager& session) {
        for (IPlayer* player : session.Players()) {
            if (dynamic_cast<AiPlayer*>(player)) {
                // Returning at once keeps it to a single end of session, however many computer
                // players there are.
                session.EndSession(player);
                return;
            }
        }
    }

    // The next session, as the result screen's next button asks for it.
    void Next(BaseSessionManager& session) {
        session.ClearSession();
        runtime.Frame(0.0f);
        session.StartSession();
    }

    // Every event of the run as [name, params].
    std::vector<json> Events() {
        // Params are parsed, so events are compared by structure and not by spacing. Text that is
        // not valid JSON throws here and fails the test.
        std::vector<json> events;
        for (const auto& row : runtime.Service<engine::AnalyticsClient>().Store().All()) {
            events.push_back({row.name, json::parse(row.params)});
        }
        return events;
    }
};

// Each parameter is a [name, type, value] triple. nlohmann::json turns a braced list into an
// object only when every element is a pair starting with a string, so these triples stay arrays,
// and their order counts in a comparison.
json Technical(const char* step, bool first) {
    return {"technical", {{"step_name", "string", step}, {"first_start", "bool", first}}};
}
json Start(int level, const char* name, int count) {
    return {
        "level_start",
        {{"level", "int", level}, {"level_name", "string", name}, {"level_count", "int", count}}};
}
json Finish(int level, const char* name, int count, const char* result, int time) {
    return {"level_finish",
            {{"level", "int", level},
             {"level_name", "string", name},
             {"level_count", "int", count},
             {"result", "string", result},
             {"time", "int", time}}};
}

// Covers four endings: surrender, the enemy castle falling, time running out, and the player's own
// base falling. Times start afresh with each session: the second reports 40, not 52, while
// level_count goes on from 1 to 4.
TEST(AnalyticsEvents, EverySessionReportsOneStartAndOneFinishWithHowItEnded) {
    TempFolder device;
    AnalyticsRun run(device / "settings.json");
    run.Boot();
    BaseSessionManager& session = run.Battle();

    run.Play(session, 12.3f);
    AnalyticsRun::Surrender(session);
    run.Next(session);
    run.Play(session, 40.0f);
    for (AbstractControlPoint* point : session.CurrentLocation()->ControlPoints()) {
        if (point->gameObject().Name() == "Enemy") {
            // With its health at zero the enemy castle is lost, which ends the session as a
            // victory without fighting it out.
            dynamic_cast<Castle*>(point)->CurrentHealth().SetValue(0);
        }
    }
    run.Next(session);
    run.Play(session, 1000.0f);  // until the time runs out
    run.Next(session);
    run.Play(session, 5.0f);
    // No Next() follows: the finish is reported when the session ends, not when another begins.
    dynamic_cast<Castle*>(session.CurrentLocation()->PlayerBase())->CurrentHealth().SetValue(0);

    const std::vector<json> expected = {
        Technical("01_gameStart", true),
        Technical("02_battleStart", true),
        Start(1, "Meadow", 1),
        Finish(1, "Meadow", 1, "defeat", 12),
        Start(2, "Ridge", 2),
        Finish(2, "Ridge", 2, "victory", 40),
        Start(0, "Highlands", 3),
        Finish(0, "Highlands", 3, "draw", 300),
        Start(1, "Meadow", 4),
        Finish(1, "Meadow", 4, "defeat", 5),
    };
    const std::vector<json> events = run.Events();
    // The sizes must agree before the loop indexes both lists; comparing one by one then names the
    // event that differs.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i], expected[i]) << "event " << i;
    }
    EXPECT_TRUE(run.runtime.GetLog().Captured().empty());
}

// The second pass builds a new run on the same file, so first_start turns false and level_count
// goes from 1 to 2, yet the level is Meadow again. Nobody calls Play(): a prepared session already
// counts as a level start.
TEST(AnalyticsEvents, FirstStartsAreReportedOnceADeviceAndTheLevelCountGoesOnAcrossRuns) {
    TempFolder device;
    for (const bool first : {true, false}) {
        AnalyticsRun run(device / "settings.json");
        run.Boot();
        run.Battle();
        const int count = first ? 1 : 2;
        EXPECT_EQ(run.Events(), (std::vector<json>{Technical("01_gameStart", first),
                                                   Technical("02_battleStart", first),
                                                   Start(1, "Meadow", count)}));
        auto& settings = run.runtime.Service<engine::Settings>();
        EXPECT_EQ(settings.GetInt("appStarted"), 1);
        EXPECT_EQ(settings.GetInt("battleStarted"), 1);
        EXPECT_EQ(settings.GetInt("levelsCount"), count);
    }
}

TEST(AnalyticsEvents, SelfPlayReportsOnlyTheTechnicalEvents) {
    // The battle scene with the self-play composition, and the game's own self-play scene.
    for (const int scene : {AnalyticsEvents::BATTLE_SCENE, 2}) {
        TempFolder device;
        AnalyticsRun run(device / "settings.json");
        run.Boot();
        run.Scenes(true);
        if (scene == AnalyticsEvents::BATTLE_SCENE) {
            // Puts the self-play composition under the battle scene's name before loading it. This
            // separates two conditions: 02_battleStart follows the scene's index, while level
            // events depend on the composition.
            run.Write("Scenes/Battle", TempFolder::Read(run.root / "Scenes/SelfPlay.json"));
        }
        run.runtime.GetScenes().LoadSceneNow(scene);
        int ended = 0;
        run.Container().Resolve<ISessionManager>()->OnSessionEnd().AddCallable(
            [&](engine::Object*, IPlayer*) { ++ended; });
        // Sessions follow one another here without Next(). 7000 frames of 0.1 s are 700 s, room
        // for two sessions even if both last the 300 s at which a battle is drawn.
        for (int frame = 0; frame < 7000 && ended < 2; ++frame) {
            run.runtime.Frame(0.1f);
        }
        // Without this check the missing level events would prove nothing, as perhaps no session
        // had ended.
        EXPECT_EQ(ended, 2) << "scene " << scene;
        std::vector<json> expected = {Technical("01_gameStart", true)};
        if (scene == AnalyticsEvents::BATTLE_SCENE) {
            expected.push_back(Technical("02_battleStart", true));
        }
        EXPECT_EQ(run.Events(), expected) << "scene " << scene;
    }
}

// Loading the battle scene twice abandons the first session, which gets a start but no finish.
// Each later event appearing once shows that neither the second boot nor the reload doubled the
// reporting.
TEST(AnalyticsEvents, OneObjectReportsAcrossSceneLoads) {
    TempFolder device;
    AnalyticsRun run(device / "settings.json");
    AnalyticsEvents& analytics = run.Boot();
    EXPECT_TRUE(analytics.gameObject().IsPersistent());
    run.Boot();  // a second boot scene's copy stands down
    run.runtime.Frame(0.0f);
    run.Battle();
    BaseSessionManager& again = run.Battle();
    run.Play(again, 3.0f);
    AnalyticsRun::Surrender(again);

    EXPECT_EQ(run.Events(),
              (std::vector<json>{Technical("01_gameStart", true), Technical("02_battleStart", true),
                                 Start(1, "Meadow", 1), Technical("02_battleStart", false),
                                 Start(1, "Meadow", 2), Finish(1, "Meadow", 2, "defeat", 3)}));
    EXPECT_EQ(run.runtime.GetScenes().PersistentScene().FindObjectsOfType<AnalyticsEvents>().size(),
              1u);
}

}  // namespace
