#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace valdrum {

// The command line of valdrum, read and checked.
struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::uint32_t> seed;
    // The headless frame step; none: one sixtieth of a second of game time a frame, which in
    // self-play at 50 times speed is a fiftieth of that in unscaled time.
    std::optional<double> dt;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> resources;
    std::optional<std::string> scene;
    bool selfPlay = false;
    int sessions = 0;
    glm::ivec2 size{720, 1280};
    // Write the run into this file as it goes, to replay it.
    std::optional<std::filesystem::path> record;
    // Play a recorded run again headless and check its hashes; it takes no other option.
    std::optional<std::filesystem::path> replay;
    // The analytics collector events are posted to; none: the environment's
    // VALDRUM_ANALYTICS_URL, else nothing leaves the machine.
    std::optional<std::string> analyticsUrl;
    // The interface's language, "RU" or "ENG"; none: the system's (RU for Russian, Belarusian
    // and Ukrainian, else ENG).
    std::optional<std::string> lang;
    // Print the levels' table from the local analytics and exit.
    bool analyticsReport = false;
    // GL where a context can be made, else SDL's software renderer.
    engine::RendererKind renderer = engine::RendererKind::Gl;

    // The arguments after the program name; throws UsageError naming what is wrong.
    static AppOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace valdrum
