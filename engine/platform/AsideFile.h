#pragma once

#include <filesystem>
#include <system_error>

namespace engine {

// A damaged file the game keeps for its player, under a name of its own:
// "<name>.20250101T120000Z.bad", the UTC time it was found, with "-2", "-3"... before ".bad"
// when that name is taken already, so that no damaged file ever replaces another.
class AsideFile {
  public:
    // Moves `file` there and returns where; `ec` says why it could not.
    static std::filesystem::path Move(const std::filesystem::path& file, std::error_code& ec);
};

}  // namespace engine
