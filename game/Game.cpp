#include "game/Game.h"

#include "engine/headless/ScriptRunner.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "game/battlefield/BattlefieldTypes.h"
#include "game/core/PoolTypes.h"
#include "game/movement/MovementTypes.h"
#include "game/presentation/PresentationTypes.h"

namespace Project_Valdrum {

void Game::Setup(engine::Runtime& runtime, const std::filesystem::path& resources) {
    auto& registry = runtime.Service<engine::ComponentRegistry>();
    BattlefieldTypes::Register(registry);
    PresentationTypes::Register(registry);
    PoolTypes::Register(registry);
    MovementTypes::Register(registry);
    // The scenes arrive with the composition root.
    (void)resources;
}

void Game::RegisterScriptSteps(engine::Runtime& runtime, engine::ScriptRunner& runner) {
    (void)runtime;
    (void)runner;
}

}  // namespace Project_Valdrum
