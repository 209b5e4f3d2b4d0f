/*
 * Prepares the services that the runtime hands out by type and keeps no state of its own. Setup
 * names the component types first, then points the resources at their root, and last gives the
 * scene manager its list and the function that fills a scene. AddDesktopControls works on the
 * active scene, so it has an effect only once a scene is open. The script steps are passed
 * straight on to GameScript.
 */
#include "game/Game.h"

#include <vector>

#include "engine/di/ScenePopulator.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Audio.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneInfo.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ButtonActions.h"
#include "engine/ui/UiWorld.h"
#include "game/ai/AiTypes.h"
#include "game/analytics/AnalyticsTypes.h"
#include "game/automation/GameScript.h"
#include "game/automation/SessionWatch.h"
#include "game/battlefield/BattlefieldTypes.h"
#include "game/composition/CompositionTypes.h"
#include "game/defence/DefenceTypes.h"
#include "game/input/InputTypes.h"
#include "game/movement/MovementTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/screens/ScreensTypes.h"
#include "game/session/SessionTypes.h"
#include "game/values/Screenshoter.h"

namespace Project_Valdrum {

namespace {

constexpr int CLICKABLE_OBJECTS_LAYER = 8;

}  // namespace

void Game::Setup(engine::Runtime& runtime, const std::filesystem::path& resources) {
    auto& registry = runtime.Service<engine::ComponentRegistry>();
    // The engine's own kinds that templates name: colliders, cameras, renderers, effects, labels.
    engine::PhysicsTypes::Register(registry);
    engine::RenderTypes::Register(registry);
    engine::UiWorld::RegisterTypes(registry);
    engine::Audio::RegisterTypes(registry);
    BattlefieldTypes::Register(registry);
    DefenceTypes::Register(registry);
    PresentationTypes::Register(registry);
    MovementTypes::Register(registry);
    SessionTypes::Register(registry);
    CompositionTypes::Register(registry);
    AiTypes::Register(registry);
    InputTypes::Register(registry);
    AnalyticsTypes::Register(registry);
    // The one registration here that takes a second service: the button actions go in together
    // with the component types.
    ScreensTypes::Register(registry, runtime.Service<engine::ButtonActions>());

    engine::Resources& assets = runtime.Service<engine::Resources>();
    assets.SetRoot(resources);
    // Templates name the layer; touches are cast against it.
    runtime.Layers().SetName(CLICKABLE_OBJECTS_LAYER, "ClickableObjects");

    engine::SceneManager& scenes = runtime.GetScenes();
    scenes.SetBuildList(BuildList());
    scenes.SetPopulator(&engine::ScenePopulator::Populate);
    // The watch follows the sessions from the first scene on, whoever asks for it later.
    runtime.Service<SessionWatch>();
}

// The position in the list is the build index: Boot 0, Battle 1, SelfPlay 2, Practice 3.
// AnalyticsEvents compares against 1, so a new scene belongs at the end, where it shifts no
// existing number.
std::vector<engine::SceneInfo> Game::BuildList() {
    return {{"Boot", "Scenes/Boot"},
            {"Battle", "Scenes/Battle"},
            {"SelfPlay", "Scenes/SelfPlay"},
            {"Practice", "Scenes/Practice"}};
}

void Game::AddDesktopControls(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.GetScenes().ActiveScene();
    if (!scene) {
        return;
    }
    // Each call makes a new object without looking for an earlier one, so call this once a run.
    engine::GameObject* controls = scene->CreateGameObject("DesktopControls");
    controls->AddComponent<Quillet::Extension::Screenshoter>();
    controls->MarkPersistent();
}

void Game::RegisterScriptSteps(engine::Runtime& runtime, engine::ScriptRunner& runner) {
    GameScript::Register(runtime, runner);
}

}  // namespace Project_Valdrum
