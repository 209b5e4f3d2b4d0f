#pragma once

#include <filesystem>
#include <functional>

namespace engine {

// Where the game keeps what it writes (settings, captures): $XDG_DATA_HOME/valdrum, or
// ~/.local/share/valdrum when that is not set.
class DataFolder {
  public:
    using Environment = std::function<const char*(const char*)>;

    // Throws InvalidOperationException when neither XDG_DATA_HOME nor HOME is usable.
    static std::filesystem::path Default();
    static std::filesystem::path Default(const Environment& environment);
};

}  // namespace engine
