#include "game/Game.h"

#include "engine/headless/ScriptRunner.h"
#include "engine/scene/Runtime.h"

namespace Project_Valdrum {

void Game::Setup(engine::Runtime& runtime, const std::filesystem::path& resources) {
    // Nothing yet: the scenes arrive with the composition root.
    (void)runtime;
    (void)resources;
}

void Game::RegisterScriptSteps(engine::Runtime& runtime, engine::ScriptRunner& runner) {
    (void)runtime;
    (void)runner;
}

}  // namespace Project_Valdrum
