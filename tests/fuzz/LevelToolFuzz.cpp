// A level description as the level tool reads it, written out as a location template when it
// is good.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "tools/level/LevelDescription.h"
#include "tools/level/LocationWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Project_Valdrum::LevelTools;
    static const LocationWriter writer(std::string(VALDRUM_SOURCE_DIR) + "/tools/levels/looks");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const LevelDescription level = LevelDescription::Parse(
            LevelDescription::ReadJson(in, "fuzz.level.json"), "fuzz.level.json");
        (void)writer.Write(level).dump();
    } catch (const std::exception&) {
        // A bad description is refused with its one line: what the tool does too.
    }
    return 0;
}
