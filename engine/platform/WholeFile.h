#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Writes a file whole or not at all. A regular file (or a new one) is written into a temporary
// file beside it, flushed to the disk and renamed over it, so that a crash or a full disk leaves
// what was there before; a device or a pipe takes the bytes as they come. Every step is checked.
class WholeFile {
  public:
    // 0 when the file was written, else the error number of the step that failed (ENOSPC).
    static int Write(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace engine
