// The overlay of a battle, as the HUD builds it from the toolkit: 40 point plates (a plate, a
// count "[b]12 / 30[/b]", a fill bar, a unit icon with its shadow, a hidden upgrade button),
// 2 castle health bars, 10 group icons and 10 floating numbers rising and growing, each kept
// over its target through the battle camera, on a 720 x 1280 screen. A frame: 7 plates change
// their count (40 points producing every 0.1 s at 60 frames a second), the groups move, the
// tweens run, and the interface is laid out and its draw list made. Reports the main-thread
// time of that frame and the heap allocations in it, which should be none; the software
// renderer drawing the list is timed apart.
//
// With VALDRUM_UI_SHOT set to a file name, BM_OverlayShot writes a headless picture of the
// shipped battle with plates over its points and numbers over its castles, to look at.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "bench/support/Allocations.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SoftwareRenderBackend.h"
#include "engine/sdl/WindowBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/FollowTarget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiWorld.h"
#include "game/Game.h"
#include "game/battlefield/AbstractControlPoint.h"

namespace {

template <class T>
T* Widget(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 at,
          glm::vec2 size, int depth = 0) {
    engine::GameObject* go = scene.CreateGameObject(name, parent);
    go->GetTransform().SetLocalPosition({at, 0.0f});
    T* w = go->AddComponent<T>();
    w->SetSize(size);
    w->SetDepth(depth);
    return w;
}

engine::Sprite* Picture(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                        const char* sprite, glm::vec2 at, glm::vec2 size, int depth,
                        engine::Sprite::Type type = engine::Sprite::Type::Simple) {
    auto* s = Widget<engine::Sprite>(scene, name, parent, at, size, depth);
    s->SetSpriteName(sprite);
    s->SetType(type);
    return s;
}

engine::FollowTarget* Follower(engine::Scene& scene, const std::string& name,
                               engine::GameObject* target, engine::Camera* camera,
                               engine::UiCamera* ui) {
    auto* f = Widget<engine::FollowTarget>(scene, name, nullptr, {0, 0}, {0, 0});
    f->SetCameras(camera, ui);
    f->SetTarget(&target->GetTransform());
    return f;
}

// A point's plate, laid out as the HUD's template lays it: the count over the fill bar, the
// unit's icon on the left.
struct Plate {
    engine::Label* count = nullptr;
    engine::Slider* fill = nullptr;

    Plate(engine::Scene& scene, engine::GameObject* target, engine::Camera* camera,
          engine::UiCamera* ui, const engine::Color& owner) {
        engine::FollowTarget* root = Follower(scene, "HUDControlPoint", target, camera, ui);
        engine::GameObject* at = &root->gameObject();
        Picture(scene, "Back", at, "plate", {10, 0}, {118, 62}, 0, engine::Sprite::Type::Sliced);
        count = Widget<engine::Label>(scene, "Count", at, {10, -10}, {0, 0}, 2);
        count->SetFontSize(26);
        count->SetText("[b]12 / 30[/b]");
        fill = Widget<engine::Slider>(scene, "Fill", at, {10, 17}, {96, 12}, 1);
        fill->SetBackground("bar_back");
        fill->SetForeground("bar_fill");
        fill->SetForegroundColor(owner);
        fill->SetValue(0.4f);
        engine::Sprite* icon = Picture(scene, "Icon", at, "icon_scout", {-62, 0}, {44, 44}, 3);
        icon->SetColor(owner);
        engine::Sprite* shadow =
            Picture(scene, "Shadow", &icon->gameObject(), "icon_scout", {2, 3}, {44, 44}, -1);
        shadow->SetColor({0, 0, 0, 0.5f});
        engine::Sprite* button = Picture(scene, "UpgradeButton", at, "button_upgrade", {10, 56},
                                         {110, 52}, 4, engine::Sprite::Type::Sliced);
        button->gameObject().AddComponent<engine::Button>();
        Widget<engine::Label>(scene, "Cost", &button->gameObject(), {0, 0}, {0, 0}, 1)
            ->SetText("[b]10");
        button->gameObject().SetActive(false);
    }
};

// A damage number rising over its castle and growing, as the HUD's floating text does.
struct FloatingText {
    engine::Label* label = nullptr;
    engine::TweenPosition* rise = nullptr;
    engine::TweenScale* grow = nullptr;

    FloatingText(engine::Scene& scene, engine::GameObject* target, engine::Camera* camera,
                 engine::UiCamera* ui, int value, const engine::Color& color) {
        engine::FollowTarget* root = Follower(scene, "HUDText", target, camera, ui);
        label = Widget<engine::Label>(scene, "Label", &root->gameObject(), {0, 0}, {0, 0}, 10);
        label->SetFontSize(34);
        label->SetText("[b]-" + std::to_string(value) + "[/b]");
        label->SetColor(color);
        rise = label->gameObject().AddComponent<engine::TweenPosition>();
        rise->SetFrom({0, -40, 0});
        rise->SetTo({0, -120, 0});
        rise->SetDuration(1.5f);
        grow = label->gameObject().AddComponent<engine::TweenScale>();
        grow->SetFrom({0.6f, 0.6f, 1});
        grow->SetTo({1.2f, 1.2f, 1});
        grow->SetDuration(0.4f);
        grow->SetCurve(engine::Tween::Curve::EaseOut);
        Restart();
    }
    void Restart() {
        for (engine::Tween* t :
             {static_cast<engine::Tween*>(rise), static_cast<engine::Tween*>(grow)}) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    }
};

const engine::Color kHuman{0.2f, 0.45f, 0.95f, 1};
const engine::Color kEnemy{0.9f, 0.25f, 0.2f, 1};

// The overlay alone, over an empty field seen by the battle camera.
struct Overlay {
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    std::vector<Plate> plates;
    std::vector<FloatingText> texts;
    std::vector<engine::GameObject*> groups;
    int frame = 0;

    Overlay() {
        engine::UiWorld::RegisterTypes(runtime.Service<engine::ComponentRegistry>());
        runtime.Service<engine::Resources>().SetRoot(VALDRUM_RESOURCES_DIR);
        runtime.GetInput().SetScreenSize({720, 1280});
        scene = &runtime.GetScenes().CreateEmptyScene("Bench");
        engine::GameObject* eye = scene->CreateGameObject("GameCamera");
        eye->GetTransform().SetPosition({0, 17.44f, -8.8f});
        eye->GetTransform().SetEulerAngles({64, 0, 0});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetFieldOfView(34);
        auto* ui = scene->CreateGameObject("HUDCamera")->AddComponent<engine::UiCamera>();

        for (int i = 0; i < 40; ++i) {
            engine::GameObject* point = scene->CreateGameObject("Point");
            point->GetTransform().SetPosition({static_cast<float>(i % 5) * 1.2f - 2.4f, 0.8f,
                                               static_cast<float>(i / 5) * 1.4f - 4});
            plates.emplace_back(*scene, point, camera, ui, i % 2 ? kHuman : kEnemy);
        }
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* castle = scene->CreateGameObject("Castle");
            castle->GetTransform().SetPosition({0, 1.2f, i ? 6.0f : -6.0f});
            engine::FollowTarget* bar = Follower(*scene, "HUDCastleHealth", castle, camera, ui);
            auto* health =
                Widget<engine::Slider>(*scene, "Health", &bar->gameObject(), {0, 0}, {140, 22}, 1);
            health->SetBackground("health_back");
            health->SetForeground("health_fill");
            health->SetForegroundColor(i ? kEnemy : kHuman);
            health->SetPadding(3);
            Picture(*scene, "Icon", &bar->gameObject(), "icon_guard", {-80, 0}, {40, 40}, 2);
            for (int t = 0; t < 5; ++t) {
                texts.emplace_back(*scene, castle, camera, ui, t + 1, i ? kEnemy : kHuman);
            }
        }
        for (int i = 0; i < 10; ++i) {
            engine::GameObject* unit = scene->CreateGameObject("Unit");
            unit->GetTransform().SetPosition({static_cast<float>(i) * 0.6f - 3, 0.2f, 0.5f});
            engine::FollowTarget* icon = Follower(*scene, "HUDUnitsGroup", unit, camera, ui);
            Picture(*scene, "Badge", &icon->gameObject(), "badge", {0, -30}, {40, 40}, 0);
            Picture(*scene, "Icon", &icon->gameObject(), "icon_raider", {0, -30}, {30, 30}, 1);
            groups.push_back(unit);
        }
        runtime.Frame(1.0f / 60.0f);
        runtime.Service<engine::UiWorld>().BuildDrawList();
    }

    // What the game changes in a frame.
    void Change() {
        ++frame;
        for (int k = 0; k < 7; ++k) {
            Plate& plate = plates[static_cast<std::size_t>((frame * 7 + k) % 40)];
            const int units = (frame + k) % 30;
            plate.count->SetText(kCounts[static_cast<std::size_t>(units)]);
            plate.fill->SetValue(static_cast<float>(units) / 30.0f);
        }
        for (engine::GameObject* unit : groups) {
            glm::vec3 p = unit->GetTransform().Position();
            p.z = p.z > 4.0f ? -4.0f : p.z + 0.01f;
            unit->GetTransform().SetPosition(p);
        }
        if (frame % 90 == 0) {
            for (FloatingText& text : texts) {
                text.Restart();
            }
        }
    }

    // The changes, the frame and the draw list.
    void Frame() {
        Change();
        runtime.Frame(1.0f / 60.0f);
        runtime.Service<engine::UiWorld>().BuildDrawList();
    }

    // The texts a plate shows, made once, as the HUD's count texts would be set.
    static inline std::vector<std::string> kCounts = [] {
        std::vector<std::string> counts;
        for (int i = 0; i < 30; ++i) {
            counts.push_back("[b]" + std::to_string(i) + " / 30[/b]");
        }
        return counts;
    }();
};

void BM_OverlayFrame(benchmark::State& state) {
    Overlay overlay;
    // Every count the frames will show, laid out once: the glyph pages have grown.
    for (int i = 0; i < 120; ++i) {
        overlay.Frame();
    }
    const long long before = valdrum_bench::Allocations();
    for (auto _ : state) {
        overlay.Frame();
    }
    const auto& ui = overlay.runtime.Service<engine::UiWorld>();
    state.counters["widgets"] = static_cast<double>(ui.Widgets().size());
    state.counters["quads"] = static_cast<double>(
        overlay.runtime.Service<engine::UiWorld>().BuildDrawList().Quads().size());
    state.counters["allocs/frame"] = static_cast<double>(valdrum_bench::Allocations() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMicrosecond);

// The layout alone, with nothing changed since the last.
void BM_OverlayLayout(benchmark::State& state) {
    Overlay overlay;
    auto& ui = overlay.runtime.Service<engine::UiWorld>();
    for (auto _ : state) {
        ui.Layout();
    }
}
BENCHMARK(BM_OverlayLayout)->Unit(benchmark::kMicrosecond);

// The software renderer drawing the overlay's list over a cleared screen: the backend's share.
void BM_OverlaySoftwareDraw(benchmark::State& state) {
    Overlay overlay;
    engine::SoftwareRenderBackend pictures(overlay.runtime);
    auto& world = overlay.runtime.Service<engine::RenderWorld>();
    for (auto _ : state) {
        overlay.Frame();
        pictures.DrawFrame(world);
    }
}
BENCHMARK(BM_OverlaySoftwareDraw)->Unit(benchmark::kMillisecond);

// The overlay in the window, where there is a display (xvfb-run): a frame drawn and shown.
// The first plate shows its upgrade button; a click on it raises the cost it shows, so the
// window can be tried by hand or with xdotool while it runs.
void BM_OverlayWindowFrame(benchmark::State& state) {
    Overlay overlay;
    std::string whyNot;
    auto window = engine::WindowBackend::Open(overlay.runtime, "Valdrum overlay bench", whyNot);
    if (!window) {
        state.SkipWithError(("no display: " + whyNot).c_str());
        return;
    }
    engine::GameObject* button = overlay.scene->Find("HUDControlPoint/UpgradeButton");
    button->SetActive(true);
    auto* cost = button->Find("Cost")->GetComponent<engine::Label>();
    int clicks = 10;
    button->GetComponent<engine::Button>()->OnClick().AddCallable(
        [&](engine::Object*) { cost->SetText("[b]" + std::to_string(++clicks)); });
    for (auto _ : state) {
        overlay.Change();
        window->Run(1, false);
    }
    state.counters["clicks"] = clicks - 10;
}
BENCHMARK(BM_OverlayWindowFrame)->Unit(benchmark::kMillisecond);

void BM_OverlayShot(benchmark::State& state) {
    const char* file = std::getenv("VALDRUM_UI_SHOT");
    if (!file) {
        state.SkipWithError("VALDRUM_UI_SHOT names no file");
        return;
    }
    engine::Runtime runtime;
    Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
    engine::SoftwareRenderBackend pictures(runtime);
    engine::HeadlessBackend backend(runtime, 1.0 / 60.0, {720, 1280});
    engine::ScriptRunner runner(backend);
    Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
    runtime.GetScenes().LoadSceneNow(0);
    runner.Run(nlohmann::json::parse(R"([{"select_unit": "ROAD"}, {"seconds": 2}])"), "shot");

    engine::Scene& scene = *runtime.GetScenes().ActiveScene();
    auto* camera = scene.Find("GameCamera")->GetComponent<engine::Camera>();
    auto* ui = scene.CreateGameObject("HUDCamera")->AddComponent<engine::UiCamera>();
    std::vector<Plate> plates;
    std::vector<FloatingText> texts;
    for (auto* point : scene.FindObjectsOfType<Project_Valdrum::AbstractControlPoint>()) {
        engine::GameObject* target = scene.CreateGameObject("HUDTarget", &point->gameObject());
        target->GetTransform().SetLocalPosition({0, 0.9f, 0});
        plates.emplace_back(scene, target, camera, ui, kHuman);
        if (point->gameObject().Name().find("Castle") != std::string::npos) {
            texts.emplace_back(scene, target, camera, ui, 3, kEnemy);
        }
    }
    plates.front().count->SetText("[b]5 / 20[/b] [5DE362]+1[-]");
    runtime.Frame(0.3f);
    for (auto _ : state) {
        pictures.DrawFrame(runtime.Service<engine::RenderWorld>());
    }
    pictures.Capture(file);
}
BENCHMARK(BM_OverlayShot)->Iterations(1);

}  // namespace
