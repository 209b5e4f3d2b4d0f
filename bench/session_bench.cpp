// A whole battle headless at the default step: boot scene, the unit choice, then frames until
// the session ends (the 300-second draw at the latest; a human who does nothing may lose
// sooner). Reports the wall time of one session and the frames it took.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/scene/Runtime.h"
#include "game/Game.h"

namespace {

void BM_WholeSession(benchmark::State& state) {
    const auto script = nlohmann::json::parse(R"([{"select_unit": "ROAD"}, {"until_clock": 300}])");
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine::Runtime runtime;
        Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
        runtime.GetScenes().LoadSceneNow(0);
        engine::HeadlessBackend backend(runtime, 1.0 / 60.0);
        engine::ScriptRunner runner(backend);
        Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
        runner.Run(script, "session_bench");
        frames = backend.FramesRun();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_WholeSession)->Unit(benchmark::kMillisecond);

}  // namespace
