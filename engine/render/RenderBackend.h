#pragma once

#include <filesystem>

namespace engine {

// What draws the frames: the window backend or the headless one.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Writes the last frame drawn as a PNG file; false when it could not.
    virtual bool Capture(const std::filesystem::path& file) = 0;
};

}  // namespace engine
