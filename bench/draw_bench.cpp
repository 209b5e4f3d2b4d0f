// Drawing a battle: the Highlands location's ground, roads and points, with N marching units
// spread along its roads and walking on, seen by the battle camera on a 720 x 1280 screen, by
// SDL's software renderer (gl:0) and by OpenGL ES 3 (gl:1). Without a graphics card GL is
// Mesa's llvmpipe, in the window under Xvfb and through EGL alike: it shades vertices and sets
// up triangles on the thread that draws, and fills pixels on threads of its own.
//
// - BM_DrawCpu/gl/units: a frame drawn off the screen, as headless screenshots are drawn; GL
//   through EGL, waited for with glFinish so that the driver's work on this thread counts.
//   "draw_cpu_ms" is the main thread's CPU time for the frame (CLOCK_THREAD_CPUTIME_ID); a
//   drawn unit costs (draw_cpu_ms at N - at 0) / N. With GALLIUM_NOOP=1 Mesa takes every call
//   and draws nothing: what is left is our own share (the renderers walked, one record each,
//   the calls made).
// - BM_Screenshot/gl: a headless screenshot at 1000 units, drawn, read back and written as a
//   PNG file; BM_FirstScreenshot also starts the renderer for it (EGL context, shaders,
//   meshes), as a run's first screenshot does.
// - BM_WindowFrame/gl/units: the window, each frame presented, as fast as it goes; "fps" by the
//   wall clock, "main_ms" the main thread's CPU a frame. Under Xvfb:
//
//     Xvfb :72 -screen 0 1280x1400x24 &
//     DISPLAY=:72 build/bench/draw_bench --benchmark_filter=Window --benchmark_repetitions=3
//
// Measured so, medians of 3 to 5 runs, software and GL by turns, on a shared 15-core machine
// without a graphics card (other builds running; the load said where it mattered):
//
//                                        software (before)    GL (after)
//     draw, main-thread CPU, 0 units     3.6-4.8 ms           1.0-1.2 ms
//                            1000 units  5.2-8.4 ms           2.2-2.8 ms
//                            5000 units  13-23 ms             7.7-7.8 ms
//     per drawn unit, at 5000            1.9-3.7 us           1.3 us
//     our own share (GALLIUM_NOOP)       -                    0.05-0.12 us per unit
//     screenshot, 1000 units             52-56 ms             53-55 ms
//     first screenshot of a run          57-60 ms             80-91 ms
//     window, 1000 units: frame          15-16 ms             13-15 ms
//                         main thread    4.1-4.8 ms           3.0-3.2 ms
//     window, 5000 units, load 14:
//                         frame          20-28 ms (36-49 fps) 13-18 ms (54-75 fps)
//                         main thread    17-24 ms             10.1-10.5 ms
//     window, 5000 units, load 20-25:
//                         frame          31-51 ms             24-31 ms
//                         main thread    15-17 ms             8.3-9.2 ms
//
// A drawn unit costs GL's main thread about 1.3 us, nearly all of it llvmpipe doing the work of
// a graphics card: vertices shaded and triangles set up, some 15k instructions a unit. Our own
// share, a record per unit and a call per mesh drawn alike, is 0.05-0.12 us. What helped:
// meshes kept on the card; one call for all the renderers of a mesh, each copy of the mesh
// placed by its record on a page of records (llvmpipe takes one long call some twice as fast as
// as many instances); faces lit in the vertex shader by a normal on their last corner (no
// interpolation to set up: a third less); renderers asked what they are without a cast; a
// renderer's filter kept once found. Screenshots are mostly the PNG file's writing, the same
// for both.
//
// The software renderer's own history:
//
// Measured so, 1000 units, the old build and the new one run by turns on a shared 15-core
// machine (load 7-9; the window's picture is drawn by Mesa's llvmpipe, and SDL's own software
// renderer was slower there: 55 ms a frame against 34 ms):
//
//                              before               after
//     window frame (wall)      26-32 ms (31-38 fps) 16-19 ms (53-63 fps)
//     main-thread CPU          17-23 ms             10-12 ms
//     triangles                16.7k                9.3k (units 14 -> 7 each)
//     software renderer        33-48 ms             11-12 ms
//     window, 0 units          11-12 ms             9-10 ms
//
// Of the main thread before, about a third was our drawing (placing, shading, sorting), a
// third llvmpipe taking the triangles in and the rest SDL and the system; the rest of a frame,
// some 6 ms even with no units, is llvmpipe's threads filling pixels and the picture going to
// Xvfb. What helped: opaque triangles filled without blending, a whole-screen view cleared
// rather than filled, triangles off the view left out, fewer faces on a unit (a few pixels
// tall on the screen), corners shared between faces, and vertices placed by hand.
//
// The "Marked" runs add what a selection shows on the ground: seven textured sprites (the
// selection ring, four battle rings, two towers' ranges), some 170 000 blended pixels. Measured
// on the same kind of machine (load 20), medians of three: the software renderer 3.5 -> 8.6 ms
// with no units and 5.6 -> 10.6 ms with 1000 (SDL fills textured triangles pixel by pixel, so
// the cost is the area covered, not the 224 triangles); the window 5.2 -> 6.3 ms and 9.6 ->
// 12.3 ms wall, its main thread 1.9 -> 2.3 ms and 5.7 ms either way. No frame allocates for them.
// Drawn by GL through EGL (BM_DrawCpu, medians of three, load 5), the markers cost next to
// nothing: 2.1 ms with no units either way, 4.3 -> 4.7 ms with 1000 (main thread 2.9 -> 3.1 ms),
// where the software renderer goes 3.9 -> 10.0 ms and 5.1 -> 10.5 ms.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Allocations.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shading.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/EglRenderBackend.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/SoftwareRenderBackend.h"
#include "engine/sdl/WindowBackend.h"
#include "game/Game.h"
#include "game/movement/Road.h"
#include "game/presentation/RoadView.h"

namespace {

struct Battle {
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    std::vector<engine::Mesh> roadMeshes;
    std::vector<std::vector<glm::vec3>> roads;
    std::vector<engine::Transform*> units;
    float walked = 0.0f;

    explicit Battle(int unitCount) {
        Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
        runtime.GetInput().SetScreenSize({720, 1280});
        scene = &runtime.GetScenes().CreateEmptyScene("Bench");
        auto& assets = runtime.Service<engine::Resources>();

        engine::GameObject* eye = scene->CreateGameObject("GameCamera");
        eye->GetTransform().SetPosition({0, 17.44f, -8.8f});
        eye->GetTransform().SetEulerAngles({64, 0, 0});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetFieldOfView(34);
        camera->SetClipPlanes(1, 100);

        Show("Ground", "Meshes/Ground", {}, {0.37f, 0.56f, 0.29f, 1}, -4);
        const engine::GameObject* location =
            assets.LoadTemplate("Prefabs/Locations/Location_A_Highlands");
        for (const auto& child : location->Find("Roads")->Children()) {
            const auto* road = child->GetComponent<Project_Valdrum::Road>();
            roads.push_back(road->Points());
        }
        roadMeshes.reserve(roads.size());
        for (const auto& points : roads) {
            roadMeshes.push_back(Project_Valdrum::RoadView::BuildStrip(points, 0.14f));
            Show("Road", nullptr, {}, {0.8f, 0.7f, 0.5f, 1}, -3)
                ->GetComponent<engine::MeshFilter>()
                ->SetMesh(&roadMeshes.back());
        }
        for (const auto& child : location->Find("ControlPoints")->Children()) {
            const glm::vec3 at = child->GetTransform().LocalPosition();
            const bool castle = child->Name().find("Castle") != std::string::npos;
            const bool tower = child->Name().find("Gate") != std::string::npos;
            const std::string look = castle ? "Castle" : tower ? "Tower1" : "Village3";
            Show(child->Name(), ("Meshes/" + look + "_Stone").c_str(), at,
                 {0.74f, 0.71f, 0.66f, 1});
            Show(child->Name(),
                 tower ? "Meshes/Tower_Turret" : ("Meshes/" + look + "_Owner").c_str(),
                 at + glm::vec3(0, tower ? 0.45f : 0.0f, 0), {0.9f, 0.25f, 0.2f, 1});
        }
        for (int i = 0; i < unitCount; ++i) {
            engine::GameObject* unit = Show("Unit", "Meshes/Unit", {}, {0.2f, 0.45f, 0.95f, 1});
            // As the unit templates ask: a closed body shows no back faces.
            unit->GetComponent<engine::MeshRenderer>()->GetMaterial().SetFloat(
                engine::Shading::CULL, 1.0f);
            units.push_back(&unit->transform());
        }
        March(0.0f);
    }

    engine::GameObject* Show(const std::string& name, const char* mesh, glm::vec3 at,
                             engine::Color color, int order = 0) {
        engine::GameObject* go = scene->CreateGameObject(name);
        go->GetTransform().SetPosition(at);
        auto* filter = go->AddComponent<engine::MeshFilter>();
        if (mesh) {
            filter->SetMesh(runtime.Service<engine::Resources>().Load<engine::Mesh>(mesh));
        }
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        engine::Material material;
        material.SetColor(color);
        renderer->SetMaterials({material});
        renderer->SetSortingOrder(order);
        return go;
    }

    // The ground markers of a selected castle on the Highlands: the selection ring, a battle
    // marker under each of its three neighbours, one under the finger and both towers' ranges,
    // as the shipped templates draw them.
    void AddMarkers() {
        const engine::GameObject* location = runtime.Service<engine::Resources>().LoadTemplate(
            "Prefabs/Locations/Location_A_Highlands");
        const auto at = [&](const char* point) {
            return location->Find("ControlPoints")->Find(point)->GetTransform().LocalPosition();
        };
        Mark("marker_select", at("HomeCastle"), 1.1f, 1.8f, -1);
        for (const char* point : {"SouthGate", "Shepherds", "Brewery", "Smithy"}) {
            Mark("marker_battle", at(point), 0.66f, 1.8f, -1);
        }
        for (const char* tower : {"SouthGate", "NorthGate"}) {
            Mark("marker_area", at(tower), 0.66f, 3.386f, -2);
        }
    }
    void Mark(const char* sprite, glm::vec3 at, float scale, float size, int order) {
        engine::GameObject* go = scene->CreateGameObject(sprite);
        go->GetTransform().SetPosition({at.x, 0.01f, at.z});
        go->GetTransform().SetEulerAngles({90, 0, 0});
        go->GetTransform().SetLocalScale(glm::vec3(scale));
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSize({size, size});
        renderer->SetColor({1.0f, 0.5f, 0.35f, 0.95f});
        renderer->SetSortingOrder(order);
    }

    // Units in lines of four along every road, a little further each frame.
    void March(float step) {
        walked += step;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const auto& road = roads[i % roads.size()];
            const float along = static_cast<float>(i / roads.size() / 4) * 0.1f + walked;
            const float t = std::fmod(along, static_cast<float>(road.size() - 1));
            const auto k = static_cast<std::size_t>(t);
            const glm::vec3 p = glm::mix(road[k], road[k + 1], t - static_cast<float>(k));
            units[i]->SetPosition(p + glm::vec3(static_cast<float>(i % 4) * 0.05f - 0.075f, 0, 0));
        }
    }
};

// With `marked`, the ground markers of a selection and the towers' ranges are on the ground
// too. Also counts a frame's heap allocations, which should be none beyond the runtime's own.
void SoftwareFrames(benchmark::State& state, bool marked) {
    Battle battle(static_cast<int>(state.range(0)));
    if (marked) {
        battle.AddMarkers();
    }
    engine::SoftwareRenderBackend pictures(battle.runtime);
    auto& world = battle.runtime.Service<engine::RenderWorld>();
    for (int i = 0; i < 3; ++i) {
        battle.runtime.Frame(1.0f / 60.0f);
        pictures.DrawFrame(world);
    }
    const long long before = valdrum_bench::Allocations();
    for (auto _ : state) {
        battle.March(0.01f);
        battle.runtime.Frame(1.0f / 60.0f);
        pictures.DrawFrame(world);
    }
    state.counters["triangles"] = static_cast<double>(pictures.Drawer()->TrianglesDrawn());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = static_cast<double>(valdrum_bench::Allocations() - before) /
                                     static_cast<double>(state.iterations());
}
void BM_SoftwareFrame(benchmark::State& state) {
    SoftwareFrames(state, false);
}
void BM_SoftwareFrameMarked(benchmark::State& state) {
    SoftwareFrames(state, true);
}

// With VALDRUM_DRAW_SHOT set to a file name, the software renderer's picture of the battle
// with 1000 units is written there first, to look at.
void BM_SoftwareShot(benchmark::State& state) {
    const char* file = std::getenv("VALDRUM_DRAW_SHOT");
    if (!file) {
        state.SkipWithError("VALDRUM_DRAW_SHOT names no file");
        return;
    }
    Battle battle(1000);
    engine::SoftwareRenderBackend pictures(battle.runtime);
    battle.runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        pictures.DrawFrame(battle.runtime.Service<engine::RenderWorld>());
    }
    pictures.Capture(file);
}
BENCHMARK(BM_SoftwareShot)->Iterations(1);

BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameMarked)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// CPU time of this thread alone, in seconds: what the main thread spends, without the
// rasteriser's own threads.
double MainThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

engine::RendererKind KindOf(const benchmark::State& state) {
    return state.range(0) == 1 ? engine::RendererKind::Gl : engine::RendererKind::Software;
}

// One frame drawn off the screen, as headless screenshots draw: the software renderer, or GL
// through EGL with the frame waited for (glFinish), so that what the driver does on this thread
// counts. Time is the draw's own wall-clock time; "draw_cpu_ms" its main-thread CPU a frame
// and "us_per_unit" that over the units. "marked" lays the selection's and the towers' markers
// on the ground too.
void BM_DrawCpu(benchmark::State& state) {
    const int units = static_cast<int>(state.range(1));
    Battle battle(units);
    if (state.range(2) == 1) {
        battle.AddMarkers();
    }
    auto& world = battle.runtime.Service<engine::RenderWorld>();
    std::unique_ptr<engine::SoftwareRenderBackend> software;
    std::unique_ptr<engine::EglRenderBackend> gl;
    std::string whyNot;
    if (KindOf(state) == engine::RendererKind::Gl) {
        gl = engine::EglRenderBackend::Create(battle.runtime, whyNot);
        if (!gl) {
            state.SkipWithError(("no EGL: " + whyNot).c_str());
            return;
        }
    } else {
        software = std::make_unique<engine::SoftwareRenderBackend>(battle.runtime);
    }
    double cpu = 0.0;
    for (auto _ : state) {
        battle.March(0.01f);
        battle.runtime.Frame(1.0f / 60.0f);
        const auto wall = std::chrono::steady_clock::now();
        const double start = MainThreadSeconds();
        if (gl) {
            gl->DrawFrame(world);
            gl->Finish();
        } else {
            software->DrawFrame(world);
        }
        cpu += MainThreadSeconds() - start;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    }
    const double perFrame = cpu / static_cast<double>(state.iterations());
    state.counters["draw_cpu_ms"] = perFrame * 1e3;
    state.counters["us_per_unit"] = units > 0 ? perFrame / units * 1e6 : 0.0;
}
BENCHMARK(BM_DrawCpu)
    ->ArgNames({"gl", "units", "marked"})
    ->ArgsProduct({{0, 1}, {0, 1000, 5000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A headless screenshot of the battle with 1000 units: the picture drawn, read back and
// written as a PNG file.
void BM_Screenshot(benchmark::State& state) {
    Battle battle(1000);
    battle.runtime.Frame(1.0f / 60.0f);
    std::unique_ptr<engine::RenderBackend> pictures;
    std::string whyNot;
    if (KindOf(state) == engine::RendererKind::Gl) {
        pictures = engine::EglRenderBackend::Create(battle.runtime, whyNot);
        if (!pictures) {
            state.SkipWithError(("no EGL: " + whyNot).c_str());
            return;
        }
    } else {
        pictures = std::make_unique<engine::SoftwareRenderBackend>(battle.runtime);
    }
    const auto file = std::filesystem::temp_directory_path() / "valdrum_draw_bench_shot.png";
    for (auto _ : state) {
        if (!pictures->Capture(file)) {
            state.SkipWithError("the screenshot was not written");
            break;
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_Screenshot)->ArgName("gl")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first screenshot of a headless run, the renderer started for it: for GL, the EGL context,
// the shaders compiled and every mesh uploaded.
void BM_FirstScreenshot(benchmark::State& state) {
    Battle battle(1000);
    battle.runtime.Frame(1.0f / 60.0f);
    const auto file = std::filesystem::temp_directory_path() / "valdrum_draw_bench_first.png";
    for (auto _ : state) {
        std::unique_ptr<engine::RenderBackend> pictures;
        std::string whyNot;
        if (KindOf(state) == engine::RendererKind::Gl) {
            pictures = engine::EglRenderBackend::Create(battle.runtime, whyNot);
        } else {
            pictures = std::make_unique<engine::SoftwareRenderBackend>(battle.runtime);
        }
        if (!pictures || !pictures->Capture(file)) {
            state.SkipWithError(("no screenshot: " + whyNot).c_str());
            break;
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_FirstScreenshot)->ArgName("gl")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window, each frame presented, as fast as it draws; "main_ms" is the main thread's CPU a
// frame, the rest of a frame is the rasteriser's threads and the picture going to the display.
void BM_WindowFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(1)));
    std::string whyNot;
    auto window =
        engine::WindowBackend::Open(battle.runtime, "Valdrum bench", whyNot, KindOf(state));
    if (!window) {
        state.SkipWithError(("no display: " + whyNot).c_str());
        return;
    }
    if (window->Kind() != KindOf(state)) {
        state.SkipWithError("no GL context in the window");
        return;
    }
    const double start = MainThreadSeconds();
    const auto wall = std::chrono::steady_clock::now();
    for (auto _ : state) {
        battle.March(0.01f);
        window->Run(1, false);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["main_ms"] = (MainThreadSeconds() - start) / frames * 1e3;
    state.counters["fps"] =
        frames / std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    state.counters["triangles"] = static_cast<double>(window->TrianglesDrawn());
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"gl", "units"})
    ->ArgsProduct({{0, 1}, {0, 1000, 5000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
