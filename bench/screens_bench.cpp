// The battle's screens at work in the shipped practice battle (its opponent never moves, so the
// frames stay alike): a frame with the battle UI up, the countdown ticking, the interface laid
// out and its draw list made, as the window makes it every frame; and the menu opened (its
// music label written) and closed. Reports the main-thread time and the heap allocations of
// each, which for the frame should be none.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/support/Allocations.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiWorld.h"
#include "game/Game.h"
#include "game/screens/MenuForm.h"

namespace {

// The practice battle a minute in, with its battle UI up.
struct Practice {
    Practice() {
        Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
        runtime.GetScenes().LoadSceneNow("Practice");
        engine::ScriptRunner runner(backend);
        Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
        runner.Run(nlohmann::json::parse(R"([{"select_unit": "DEFENCE"}, {"until_clock": 60}])"),
                   "screens_bench");
        ui().BuildDrawList();
    }
    engine::UiWorld& ui() { return runtime.Service<engine::UiWorld>(); }

    engine::Runtime runtime;
    engine::HeadlessBackend backend{runtime, 1.0 / 60.0};
};

void BM_BattleUIFrame(benchmark::State& state) {
    Practice practice;
    // A hundred seconds first, for the countdown's digits to reach the glyph atlas.
    for (int i = 0; i < 6000; ++i) {
        practice.backend.RunFrame();
        practice.ui().BuildDrawList();
    }
    const long long before = valdrum_bench::Allocations();
    for (auto _ : state) {
        practice.backend.RunFrame();
        benchmark::DoNotOptimize(practice.ui().BuildDrawList());
    }
    state.counters["allocations/frame"] =
        static_cast<double>(valdrum_bench::Allocations() - before) /
        static_cast<double>(state.iterations());
}
// 6000 frames: from 160 s of battle to 260 s, before the 300-second end pauses the game.
BENCHMARK(BM_BattleUIFrame)->Iterations(6000);

void BM_MenuOpenAndClose(benchmark::State& state) {
    Practice practice;
    auto* menu =
        practice.runtime.GetScenes().ActiveScene()->FindObjectOfType<Project_Valdrum::UI::MenuForm>(
            true);
    const long long before = valdrum_bench::Allocations();
    for (auto _ : state) {
        menu->Open();
        practice.backend.RunFrame();
        menu->Close();
    }
    state.counters["allocations/open"] =
        static_cast<double>(valdrum_bench::Allocations() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuOpenAndClose);

}  // namespace
