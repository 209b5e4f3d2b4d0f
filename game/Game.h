#pragma once

#include <filesystem>
#include <vector>

#include "engine/scene/SceneInfo.h"

namespace engine {
class Runtime;
class ScriptRunner;
}  // namespace engine

namespace Project_Valdrum {

// The game's side of start-up, the one place where the game plugs into the engine: the app
// calls it before the first frame, with either backend.
class Game {
  public:
    // Registers the game's component types, services and data, and sets the scene build list
    // and how a scene is filled from its template.
    static void Setup(engine::Runtime& runtime, const std::filesystem::path& resources);

    // The scenes by build index: the boot scene, which loads the battle; the battle scene,
    // number 1 (the analytics report it by that number); the self-play battle; and practice,
    // the battle against an opponent who never moves.
    static std::vector<engine::SceneInfo> BuildList();

    // What a desktop window adds to play: Ctrl+S for a screenshot. On an object that survives
    // scene loads.
    static void AddDesktopControls(engine::Runtime& runtime);

    // Registers the script steps of headless runs beyond the engine's "frames" and "seconds":
    // "until_clock", "select_unit", "dump", the touch steps, "menu" and "next".
    static void RegisterScriptSteps(engine::Runtime& runtime, engine::ScriptRunner& runner);
};

}  // namespace Project_Valdrum
