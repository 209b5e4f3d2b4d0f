#include "engine/platform/DataFolder.h"

#include <cstdlib>

#include "engine/core/InvalidOperationException.h"

namespace engine {

std::filesystem::path DataFolder::Default() {
    return Default(Environment(&std::getenv));
}

std::filesystem::path DataFolder::Default(const Environment& environment) {
    // A relative XDG_DATA_HOME is to be ignored, so only an absolute one counts.
    const char* xdg = environment("XDG_DATA_HOME");
    if (xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "valdrum";
    }
    const char* home = environment("HOME");
    if (home && *home == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "valdrum";
    }
    throw InvalidOperationException(
        "no data folder: neither XDG_DATA_HOME nor HOME is set; give one with --data-dir");
}

}  // namespace engine
