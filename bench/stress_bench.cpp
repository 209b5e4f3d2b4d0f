// The stress battle (`--scene Stress`): both sides keep about 5,000 units crossing six roads
// under five towers, the overlay on. Each run boots the scene and plays 30 s of battle first
// (1800 frames of 1/60 s), by which time the roads are full and the columns fight under the
// towers; then it counts its frames.
//
// - BM_StressHeadless: the frame as a headless run plays it, nothing drawn: "frame_ms" by the
//   wall clock, "allocs_per_frame", "marching" the mean of the units on the roads and
//   "in_range" the mean of those inside a tower's range.
// - BM_StressWindow/gl: the window, each frame drawn and presented as fast as it goes (gl:0 the
//   software renderer, gl:1 OpenGL ES 3): "frame_ms" and "main_ms" (the main thread's own CPU)
//   as the window's F3 read-out shows them, "fps" by the wall clock. Under Xvfb:
//
//     Xvfb :72 -screen 0 1280x1400x24 &
//     DISPLAY=:72 build/bench/stress_bench --benchmark_filter=Window
//
// Measured so, three runs on a shared 15-core machine without a graphics card (load 4-8; GL is
// Mesa's llvmpipe), and in the game's own window (`valdrum --scene Stress`, paced at 60 frames a
// second) by its F3 read-out after 30 s:
//
//                                      frame          main thread    fps
//     headless, nothing drawn          2.4-4.1 ms     the same       -
//     window, software renderer        23.5-26.7 ms   19.8-23.0 ms   37-43
//       the game's window, F3          24.0 ms        20.0 ms        42
//     window, OpenGL ES 3              18.2-21.2 ms   14.7-16.5 ms   47-55
//       the game's window, F3          16.2-16.8 ms   11.2-12.0 ms   60-62
//
// About 4,880 units march on the mean, 1,410 of them inside a tower's range. A headless frame
// allocates 2.0 times on the mean, all of it the groups being sent (some 6 a second: the group's
// object and components, its path, its overlay icon and the fight detector's record of it);
// marching, shooting and fighting allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/Allocations.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/WindowBackend.h"
#include "engine/time/FrameTimes.h"
#include "game/Game.h"
#include "game/automation/StressDriver.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerShootingArea.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUp = 1800;

struct Stress {
    Stress() {
        Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
        runtime.GetInput().SetScreenSize({720, 1280});
        runtime.GetScenes().LoadSceneNow("Stress");
        scene = runtime.GetScenes().ActiveScene();
        driver = scene->FindObjectOfType<Project_Valdrum::StressDriver>();
        for (int i = 0; i < kWarmUp; ++i) {
            runtime.Frame(kFrame);
        }
        towers = scene->FindObjectsOfType<Project_Valdrum::Tower>();
    }

    int InRange() const {
        int count = 0;
        for (const Project_Valdrum::Tower* tower : towers) {
            count += static_cast<int>(tower->ShootingArea()->UnitsInRange().size());
        }
        return count;
    }

    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    Project_Valdrum::StressDriver* driver = nullptr;
    std::vector<Project_Valdrum::Tower*> towers;
};

void BM_StressHeadless(benchmark::State& state) {
    Stress stress;
    long long allocations = 0;
    double marching = 0.0;
    double inRange = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        const long long before = valdrum_bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        stress.runtime.Frame(kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += valdrum_bench::Allocations() - before;
        marching += stress.driver->Marching();
        inRange += stress.InRange();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = seconds / frames * 1e3;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["marching"] = marching / frames;
    state.counters["in_range"] = inRange / frames;
}
BENCHMARK(BM_StressHeadless)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_StressWindow(benchmark::State& state) {
    const auto kind = state.range(0) ? engine::RendererKind::Gl : engine::RendererKind::Software;
    Stress stress;
    std::string whyNot;
    auto window = engine::WindowBackend::Open(stress.runtime, "Valdrum stress", whyNot, kind);
    if (!window) {
        state.SkipWithError(("no display: " + whyNot).c_str());
        return;
    }
    if (window->Kind() != kind) {
        state.SkipWithError("no GL context in the window");
        return;
    }
    const engine::FrameTimes& times = stress.runtime.Service<engine::FrameTimes>();
    double marching = 0.0;
    const auto wall = std::chrono::steady_clock::now();
    for (auto _ : state) {
        window->Run(1, false);
        marching += stress.driver->Marching();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = times.FrameSeconds() / frames * 1e3;
    state.counters["main_ms"] = times.MainThreadSeconds() / frames * 1e3;
    state.counters["fps"] =
        frames / std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    state.counters["marching"] = marching / frames;
}
BENCHMARK(BM_StressWindow)
    ->ArgName("gl")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
