// The state hashes of a few seeded runs of the shipped game, kept here so that any change of
// behaviour shows. A change that is meant updates them in the same commit, saying why.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/SelfPlayRun.h"
#include "engine/core/StateHash.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/scene/Runtime.h"
#include "game/Game.h"
#include "game/automation/BattleStateHasher.h"
#include "game/automation/SessionWatch.h"

namespace {

// The game as `valdrum --headless --seed N` sets it up.
class StateHashScenario : public ::testing::Test {
  protected:
    void Boot(std::uint32_t seed, double step, const char* scene) {
        runtime.GetRandom().Seed(seed);
        Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
        backend = std::make_unique<engine::HeadlessBackend>(runtime, step);
        runner = std::make_unique<engine::ScriptRunner>(*backend);
        Project_Valdrum::Game::RegisterScriptSteps(runtime, *runner);
        scene ? runtime.GetScenes().LoadSceneNow(scene) : runtime.GetScenes().LoadSceneNow(0);
    }
    std::string Hash() {
        return engine::StateHash::Hex(Project_Valdrum::BattleStateHasher::Of(
                                          runtime, runtime.Service<Project_Valdrum::SessionWatch>())
                                          .Value());
    }
    void Play(const std::string& script) {
        runner->Run(nlohmann::json::parse(script), "scenario.json");
    }

    engine::Runtime runtime;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::ScriptRunner> runner;
};

TEST_F(StateHashScenario, ABattleAgainstTheComputer) {
    Boot(7, 1.0 / 60.0, nullptr);
    Play(R"([{"select_unit": "ATTACK"}, {"until_clock": 60}])");
    EXPECT_EQ(Hash(), "aac60f4be2c06402");
}

TEST_F(StateHashScenario, SelfPlay) {
    Boot(7, valdrum::SelfPlayRun::DefaultStep(), "SelfPlay");
    std::ostringstream report;
    valdrum::SelfPlayRun(runtime, *backend, nullptr).Run(2, report);
    EXPECT_EQ(Hash(), "58719f7154ba1906");
}

// The README's script that takes the Mill, without its pictures.
TEST_F(StateHashScenario, TakingTheMillByTouch) {
    Boot(11, 1.0 / 60.0, nullptr);
    Play(R"([{"select_unit": "ROAD"},
             {"tap": "HomeCastle"}, {"percent": 0.5},
             {"touch": [360, 980]}, {"touch": [260, 900]}, {"touch": [170, 810]}, {"lift": true},
             {"until_clock": 10},
             {"swipe": ["Mill", "Market"]}, {"until_clock": 30}])");
    EXPECT_EQ(Hash(), "aef7651e75f8677b");
}

}  // namespace
