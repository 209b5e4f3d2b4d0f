// A script as `--script` reads it: parsed within the limits and every step checked, none run.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/scene/Runtime.h"
#include "game/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Runtime runtime;
    static const bool setUp = (Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR), true);
    static engine::HeadlessBackend backend(runtime, 1.0 / 60.0);
    (void)setUp;
    engine::ScriptRunner runner(backend);
    Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        runner.CheckSteps(engine::ScriptRunner::Parse(text, "fuzz.json"), "fuzz.json");
    } catch (const std::exception&) {
        // A bad script is refused with its one line: what the game does too.
    }
    return 0;
}
