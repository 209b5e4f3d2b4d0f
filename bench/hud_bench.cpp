// The overlay of a real battle: the shipped Battle scene on the Meadow, headless at
// 720 x 1280 and 60 frames a second, the human playing the road bonus and the computer playing
// for real. After 60 s of battle every point carries its plate, both castles their health bars
// and the marching groups their icons; a damage number is shown every 9 frames, so that about
// ten float at any time (each stays 1.5 s), as during a siege.
//
//   BM_BattleFrame        one whole frame of the battle with its overlay laid out and its draw
//                         list made: the model, the overlay's handlers, tweens, follow targets,
//                         layout. The overlay's share of a frame is at most this.
//   BM_OverlayDrawList    the overlay's layout and draw list alone, after each frame.
//   BM_PlateCount         one change of a garrison's count as its plate shows it (about seven
//                         a frame when 40 points produce every 0.1 s).
//   BM_DamageNumber       one damage number made and, 1.5 s later, back in its pool.
// Each reports heap allocations per iteration once the pools have grown (the battle frame's
// include the model's: groups are made as they are sent; the draw list's are growth, a label's
// first layout or a count one digit longer than before).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/support/Allocations.h"
#include "engine/di/Container.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiWorld.h"
#include "game/Game.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/ISessionManager.h"
#include "game/presentation/HUDManager.h"

namespace {

using Project_Valdrum::HUDManager;

struct Battle {
    engine::Runtime runtime;
    engine::HeadlessBackend backend{runtime, 1.0 / 60.0, {720, 1280}};
    engine::ScriptRunner runner{backend};
    HUDManager* hud = nullptr;
    std::vector<Project_Valdrum::AbstractControlPoint*> points;
    Project_Valdrum::Castle* castle = nullptr;
    long long frame = 0;

    Battle() {
        runtime.GetRandom().Seed(11);
        Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
        runtime.GetScenes().LoadSceneNow(0);
        Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
        runner.Run(nlohmann::json::parse(R"([{"select_unit": "ROAD"}, {"until_clock": 40}])"),
                   "bench");
        engine::Container& c = *runtime.GetScenes().ActiveScene()->GetContainer();
        hud = dynamic_cast<HUDManager*>(c.Existing<Project_Valdrum::IHUDManager>());
        for (auto* point :
             c.Resolve<Project_Valdrum::ISessionManager>()->CurrentLocation()->ControlPoints()) {
            points.push_back(point);
            if (auto* found = dynamic_cast<Project_Valdrum::Castle*>(point)) {
                castle = found;
            }
        }
        // Every text, glyph and pooled element the frames will need, made once.
        for (int i = 0; i < 1200; ++i) {
            Frame();
            DrawList();
        }
    }

    // A frame of the battle, a damage number every 9th.
    void Frame() {
        if (++frame % 9 == 0) {
            hud->CreateText(&castle->transform(), -1, castle->Owner());
        }
        backend.RunFrame();
    }
    const engine::UiDrawList& DrawList() {
        return runtime.Service<engine::UiWorld>().BuildDrawList();
    }
};

void Report(benchmark::State& state, Battle& battle, long long allocationsBefore) {
    state.counters["allocs/iter"] =
        static_cast<double>(valdrum_bench::Allocations() - allocationsBefore) /
        static_cast<double>(state.iterations());
    state.counters["texts"] = static_cast<double>(battle.hud->ActiveTexts().size());
    state.counters["icons"] = static_cast<double>(battle.hud->ActiveUnitsIcons().size());
    state.counters["widgets"] =
        static_cast<double>(battle.runtime.Service<engine::UiWorld>().Widgets().size());
    state.counters["quads"] = static_cast<double>(battle.DrawList().Quads().size());
}

void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    const long long before = valdrum_bench::Allocations();
    for (auto _ : state) {
        battle.Frame();
        benchmark::DoNotOptimize(battle.DrawList().Quads().data());
    }
    Report(state, battle, before);
}
// 3000 frames: 50 s of battle, which runs on all the while.
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_OverlayDrawList(benchmark::State& state) {
    Battle battle;
    long long allocations = 0;
    for (auto _ : state) {
        battle.Frame();
        const long long before = valdrum_bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(battle.DrawList().Quads().data());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += valdrum_bench::Allocations() - before;
    }
    Report(state, battle, valdrum_bench::Allocations());
    state.counters["allocs/iter"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlayDrawList)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_PlateCount(benchmark::State& state) {
    Battle battle;
    Project_Valdrum::ControlPointGarrison& garrison = *battle.points.back()->Garrison();
    const long long before = valdrum_bench::Allocations();
    bool up = true;
    for (auto _ : state) {
        if (up) {
            garrison.Add(1);
        } else {
            garrison.Remove(1);
        }
        up = !up;
    }
    Report(state, battle, before);
}
BENCHMARK(BM_PlateCount)->Unit(benchmark::kMicrosecond);

void BM_DamageNumber(benchmark::State& state) {
    Battle battle;
    // The ten numbers of the warm-up are still up: one more grows the pool once.
    battle.hud->CreateText(&battle.castle->transform(), -1, battle.castle->Owner());
    battle.backend.RunSeconds(1.55);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = valdrum_bench::Allocations();
        battle.hud->CreateText(&battle.castle->transform(), -1, battle.castle->Owner());
        allocations += valdrum_bench::Allocations() - before;
        // 1.5 s of frames later it is back in the pool.
        state.PauseTiming();
        battle.backend.RunSeconds(1.55);
        state.ResumeTiming();
    }
    Report(state, battle, valdrum_bench::Allocations());
    state.counters["allocs/iter"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DamageNumber)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
