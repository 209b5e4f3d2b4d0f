/*
 * Builds a whole overlay for each test and lets the test drive it from outside. The constructor
 * registers the UI types, links the shipped resources, creates the cameras and pools, and last
 * hands them to HUDManager::Construct(), which needs each of them. After that a test acts through
 * the session manager, the event bus or FakeControls, whose events tell the listeners what is
 * selected, and reads the result from the manager's lists of active elements.
 */
#pragma once

// The overlay on a small battle built in code: the tower fixture's points and players, the
// shipped overlay templates, sprites and font linked into the test's resource folder, the
// battle camera where the game's scenes put it, the UI camera, the four overlay pools, touch
// controls the test selects with, and the overlay manager.

#include <filesystem>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiWorld.h"
#include "game/battlefield/ColorScheme.h"
#include "game/contracts/IControlsManager.h"
#include "game/presentation/HUDCastleHealthPool.h"
#include "game/presentation/HUDControlPointsPool.h"
#include "game/presentation/HUDManager.h"
#include "game/presentation/HUDTextPool.h"
#include "game/presentation/HUDUnitsGroupPool.h"
#include "tests/game/defence/TowerFixture.h"

namespace Project_Valdrum::Tests {

// Selections as the human's taps make them.
class FakeControls : public engine::Object, public IControlsManager {
  public:
    float UnitPercent() const override { return 1.0f; }
    void SetUnitPercent(float) override {}
    IControlPoint* SelectedControlPoint() const override { return selected; }
    engine::Event<engine::Object*, IControlPoint*>& OnSelect() override { return onSelect; }
    engine::Event<engine::Object*, IControlPoint*>& OnDeselect() override { return onDeselect; }
    // Entering and leaving hand out the same event, so raising it would reach the listeners of
    // both. The class itself raises neither this one nor swipeEnd.
    engine::Event<engine::Object*, IControlPoint*>& OnSwipeEnter() override { return swipe; }
    engine::Event<engine::Object*, IControlPoint*>& OnSwipeLeave() override { return swipe; }
    engine::Event<engine::Object*>& OnSwipeEnd() override { return swipeEnd; }

    // The earlier selection is ended first, and the new point is stored before the event, so a
    // listener that asks SelectedControlPoint() gets the new one. Selecting the same point again
    // raises both events.
    void Select(IControlPoint* point) {
        Deselect();
        selected = point;
        onSelect.Raise(this, point);
    }
    // As the controls do: told while the point is still the selected one.
    void Deselect() {
        if (selected) {
            onDeselect.Raise(this, selected);
            selected = nullptr;
        }
    }

    IControlPoint* selected = nullptr;
    engine::Event<engine::Object*, IControlPoint*> onSelect;
    engine::Event<engine::Object*, IControlPoint*> onDeselect;
    engine::Event<engine::Object*, IControlPoint*> swipe;
    engine::Event<engine::Object*> swipeEnd;
};

class HUDFixture : public TowerFixture {
  public:
    HUDFixture() {
        engine::UiWorld::RegisterTypes(runtime.Service<engine::ComponentRegistry>());
        runtime.GetInput().SetScreenSize({720, 1280});
        runtime.GetLog().SetCapture(true);
        const std::filesystem::path shipped(VALDRUM_RESOURCES_DIR);
        for (const char* folder : {"Prefabs/HUD", "Sprites", "Fonts"}) {
            // A symlink needs its parent folder: "Prefabs/HUD" makes root/Prefabs first, while for
            // "Sprites" the parent is root itself. Linking throws if the name is taken, so root
            // has to come without these folders.
            std::filesystem::create_directories((root / folder).parent_path());
            std::filesystem::create_directory_symlink(shipped / folder, root / folder);
        }
        engine::GameObject* eye = scene.CreateGameObject("GameCamera");
        eye->GetTransform().SetPosition({0.0f, 17.44f, -8.8f});
        eye->GetTransform().SetEulerAngles({64.0f, 0.0f, 0.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetFieldOfView(34.0f);
        engine::GameObject* ui = scene.CreateGameObject("UI");
        uiCamera = ui->AddComponent<engine::UiCamera>();
        engine::GameObject* hud = scene.CreateGameObject("HUD", ui);
        texts = scene.CreateGameObject("Texts", hud)->AddComponent<HUDTextPool>();
        plates = scene.CreateGameObject("Plates", hud)->AddComponent<HUDControlPointsPool>();
        bars = scene.CreateGameObject("Health", hud)->AddComponent<HUDCastleHealthPool>();
        icons = scene.CreateGameObject("Groups", hud)->AddComponent<HUDUnitsGroupPool>();
        manager = scene.CreateGameObject("HUDManager")->AddComponent<HUDManager>();
        // controls and colors are members, built before the constructor's body runs, so their
        // addresses can be handed over here although they are declared further down.
        manager->Construct(&sessions, texts, plates, bars, camera, uiCamera, &controls, bus,
                           &colors, icons);
    }

    engine::UiWorld& ui() { return runtime.Service<engine::UiWorld>(); }

    ColorScheme colors{{0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 1}, {{0, 0, 1, 1}}, {0, 1, 0, 1}};
    FakeControls controls;
    // The scene's objects own these components; the pointers are set in the constructor and are
    // not to be deleted.
    engine::Camera* camera = nullptr;
    engine::UiCamera* uiCamera = nullptr;
    HUDTextPool* texts = nullptr;
    HUDControlPointsPool* plates = nullptr;
    HUDCastleHealthPool* bars = nullptr;
    HUDUnitsGroupPool* icons = nullptr;
    HUDManager* manager = nullptr;
};

}  // namespace Project_Valdrum::Tests
