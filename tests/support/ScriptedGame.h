#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/SoftwareRenderBackend.h"
#include "game/Game.h"
#include "tests/support/Dumps.h"
#include "tests/support/TempFolder.h"

namespace valdrum_test {

// The game as `valdrum --headless --seed 11 --script` runs it, in the test's own process: a
// 720 x 1280 screen, pictures by the software renderer, the script's dumps read back.
class ScriptedGame {
  public:
    // The scene booted by name ("Boot" loads the battle), from the shipped resources or others.
    void Start(const std::string& scene = "Boot",
               const std::filesystem::path& resources = VALDRUM_RESOURCES_DIR) {
        runtime.GetRandom().Seed(11);
        Project_Valdrum::Game::Setup(runtime, resources);
        runtime.Service<engine::ScreenCapture>().SetBackend(&pictures);
        runtime.GetScenes().LoadSceneNow(scene);
        Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
    }

    // Runs the steps; `{dump}` in them stands for the dump file. The dumps, one per line.
    std::vector<nlohmann::json> Play(std::string steps, const std::string& scriptName) {
        const std::string dump = R"({"dump": ")" + (folder / "dumps.jsonl").string() + R"("})";
        for (std::size_t at; (at = steps.find("{dump}")) != std::string::npos;) {
            steps.replace(at, 6, dump);
        }
        runner.Run(nlohmann::json::parse(steps), scriptName);
        return DumpLines(TempFolder::Read(folder / "dumps.jsonl"));
    }

    TempFolder folder;
    engine::Runtime runtime;
    engine::SoftwareRenderBackend pictures{runtime};
    engine::HeadlessBackend backend{runtime, 1.0 / 60.0, {720, 1280}};
    engine::ScriptRunner runner{backend};
};

}  // namespace valdrum_test
