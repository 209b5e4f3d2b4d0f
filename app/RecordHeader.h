#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class RunReplay;
}

namespace valdrum {

// The first line of a recorded run: what the run was set up with, all a replay needs to set
// itself up the same way.
//   {"record": "valdrum", "version": 1, "seed": 7, "scene": "Practice" | null,
//    "selfPlay": false, "window": false, "dt": 0.0166..., "screen": [720, 1280],
//    "resources": "DIR" | null, "lang": "ru"}
// "dt" is the headless step, "screen" the screen size before the first scene loads, "window"
// whether the run played in the window (its desktop keys then count), "lang" the language code
// the interface was chosen by (empty when the system named none; the buttons' texts follow it).
struct RecordHeader {
    static constexpr int VERSION = 1;

    std::uint32_t seed = 0;
    std::optional<std::string> scene;
    bool selfPlay = false;
    bool window = false;
    double step = 1.0 / 60.0;
    glm::ivec2 screen{720, 1280};
    std::optional<std::filesystem::path> resources;
    std::string lang;

    nlohmann::json ToJson() const;
    // Reads the header of a record; a damaged one is a FormatException naming the record's
    // file, line 1 and what was expected.
    static RecordHeader Of(const engine::RunReplay& replay);
};

}  // namespace valdrum
