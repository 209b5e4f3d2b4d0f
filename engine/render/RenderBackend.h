#pragma once

#include <filesystem>

namespace engine {

class RenderWorld;

// What draws the frames: the window backend or the headless one. The backend calls DrawFrame
// from the runtime's render hook.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Draws one frame of what the world holds: each camera by depth, its renderers and
    // particle systems by sorting order.
    virtual void DrawFrame(const RenderWorld& world) = 0;
    // Writes the last frame drawn as a PNG file; false when it could not, with errno saying why.
    virtual bool Capture(const std::filesystem::path& file) = 0;
};

}  // namespace engine
