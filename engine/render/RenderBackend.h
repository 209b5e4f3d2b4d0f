#pragma once

#include <filesystem>
#include <string>

namespace engine {

class RenderWorld;

// Which renderer draws: OpenGL ES 3 (the default, where a context can be made) or SDL's software
// renderer, the fallback.
enum class RendererKind { Gl, Software };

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

    // The one log line that says which renderer runs, with what it is or why GL is not.
    static std::string LogLine(RendererKind kind, const std::string& detail) {
        return std::string("renderer: ") + (kind == RendererKind::Gl ? "gl" : "software") +
               (detail.empty() ? "" : " (" + detail + ")");
    }
};

}  // namespace engine
