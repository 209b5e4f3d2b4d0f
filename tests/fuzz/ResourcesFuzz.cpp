// One file of the shipped resources as a careless author or a hostile file may leave it: a
// location template, a table, a mesh, the overlay's sprite atlas or the English texts, by the
// shape of the input. The battle starts on it and
// one frame is drawn, as `valdrum --headless` with a script would.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/App.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderWorld.h"
#include "engine/resources/JsonText.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SoftwareRenderBackend.h"
#include "game/Game.h"

namespace {

// A copy of the shipped resources to change one file of at a time, gone at the end.
class Workspace {
  public:
    Workspace() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "valdrum_fuzz_XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        std::filesystem::copy(VALDRUM_RESOURCES_DIR, Root(),
                              std::filesystem::copy_options::recursive);
        // The battle plays the location each input may change, and only that one, so that an
        // input costs one location's reading.
        for (const char* other : {"Location_A_Highlands", "Location_C_Ridge"}) {
            std::filesystem::remove(Root() / "Prefabs/Locations" / (other + std::string(".json")));
        }
        std::ofstream(Root() / "DataBases/Locations.json")
            << R"({"type": "LocationsDataBase", "fields": {"Locations": [
                   {"asset": "Prefabs/Locations/Location_B_Meadow"}]}})";
    }
    ~Workspace() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path Root() const { return folder_ / "resources"; }

  private:
    std::filesystem::path folder_;
};

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file an input stands for: a data asset of a type the battle reads, else the location
// the first battle plays.
std::string SlotOf(const std::string& text) {
    static const std::map<std::string, std::string> byType = {
        {"UnitsDataBase", "DataBases/Units.json"},
        {"UnitsViewsDatabase", "DataBases/UnitsViewsDatabase.json"},
        {"ColorScheme", "DataBases/ColorScheme.json"},
        {"LocationsDataBase", "DataBases/Locations.json"},
        {"Mesh", "Meshes/Castle_Stone.json"},
        {"SpriteAtlas", "Sprites/Overlay.json"},
    };
    if (!engine::JsonText::Check(text)) {
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_object() && json.contains("type") && json["type"].is_string()) {
            if (auto it = byType.find(json["type"].get<std::string>()); it != byType.end()) {
                return it->second;
            }
        }
        // Neither a data asset nor a template: a table of texts by key.
        if (json.is_object() && !json.contains("type") && !json.contains("name")) {
            return "Localization/ENG.json";
        }
    }
    return "Prefabs/Locations/Location_B_Meadow.json";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Workspace workspace;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = workspace.Root() / SlotOf(text);
    const std::string shipped = Read(file);
    std::ofstream(file, std::ios::binary) << text;
    try {
        engine::Runtime runtime;
        runtime.Service<engine::SystemLanguage>().SetCode("en");
        Project_Valdrum::Game::Setup(runtime, workspace.Root());
        engine::HeadlessBackend backend(runtime, 1.0 / 60.0, {180, 320});
        engine::SoftwareRenderBackend pictures(runtime);
        runtime.GetScenes().LoadSceneNow(0);
        engine::ScriptRunner runner(backend);
        Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
        runner.Run(nlohmann::json::parse(R"([{"select_unit": "ROAD"}, {"frames": 2}])"), "fuzz");
        pictures.DrawFrame(runtime.Service<engine::RenderWorld>());
    } catch (const std::exception&) {
        // Bad data stops the game with its one line: what the game does too. VALDRUM_FUZZ_SAY
        // shows it, to read what a fuzzing run found.
        if (std::getenv("VALDRUM_FUZZ_SAY")) {
            std::fprintf(stderr, "valdrum: %s\n",
                         valdrum::App::ErrorLine(std::current_exception()).c_str());
        }
    }
    std::ofstream(file, std::ios::binary) << shipped;
    return 0;
}
