#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace valdrum {

// The command line of valdrum, read and checked.
struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::uint32_t> seed;
    double dt = 1.0 / 60.0;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> resources;
    std::optional<std::string> scene;
    bool selfPlay = false;
    int sessions = 0;
    glm::ivec2 size{720, 1280};

    // The arguments after the program name; throws UsageError naming what is wrong.
    static AppOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace valdrum
