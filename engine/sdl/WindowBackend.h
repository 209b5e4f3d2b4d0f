#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/sdl/EventInput.h"

namespace engine {

class GlRenderer;
class Runtime;
class SceneDrawer;

// The game in a window: one resizable window, portrait, the events of the window as the
// engine's input, a frame of the runtime at most 60 times a second with the frame's real
// duration, and each frame drawn by OpenGL ES 3 through SDL's GL context or, where none can be
// made or the software renderer is asked for, through SDL_Renderer. A screenshot is the
// window's own picture of the world as it stands, read back before it is shown.
class WindowBackend : public RenderBackend {
  public:
    static constexpr int FRAMES_PER_SECOND = 60;
    // The size the game is laid out for; the window keeps its shape, smaller where the display
    // is too small for it.
    static constexpr glm::ivec2 PORTRAIT{720, 1280};
    // The longest frame the game is told of: after a stall, the game goes on where it was
    // rather than jumping.
    static constexpr float MAX_FRAME_SECONDS = 0.1f;

    // Opens the window, or returns none and says why in `whyNot` when there is no display. The
    // renderer is the one `wanted`, else SDL_Renderer; one log line says which draws.
    static std::unique_ptr<WindowBackend> Open(Runtime& runtime, const std::string& title,
                                               std::string& whyNot,
                                               RendererKind wanted = RendererKind::Gl);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Frames until the window is closed, or `maxFrames` of them (0: no limit). With `paced`
    // false the frames run as fast as they can be drawn, for measuring.
    void Run(std::uint64_t maxFrames = 0, bool paced = true);

    void DrawFrame(const RenderWorld& world) override;
    bool Capture(const std::filesystem::path& file) override;

    // Frames a second over the last whole second of Run; 0 before the first second.
    double FramesPerSecond() const { return framesPerSecond_; }
    std::uint64_t FramesRun() const { return frames_; }
    RendererKind Kind() const { return gl_ ? RendererKind::Gl : RendererKind::Software; }
    // Triangles given to the renderer by the last frame, for the benches.
    std::size_t TrianglesDrawn() const;

    // The window's size for a display whose usable area is `usable`: PORTRAIT where it fits,
    // else as large as fits with the same shape and some room for the window's frame.
    static glm::ivec2 FitSize(glm::ivec2 usable);

  private:
    // A window with SDL's OpenGL ES 3 context and the GPU renderer in it; none, saying why, when
    // either cannot be made.
    static std::unique_ptr<WindowBackend> OpenGl(Runtime& runtime, const std::string& title,
                                                 glm::ivec2 size, std::string& whyNot);
    WindowBackend(Runtime& runtime, SDL_Window* window, SDL_Renderer* renderer,
                  SDL_GLContext context, std::unique_ptr<GlRenderer> gl);
    glm::ivec2 DrawableSize() const;

    Runtime& runtime_;
    SDL_Window* window_;
    // One of the two draws: SDL_Renderer, or the GPU renderer in SDL's GL context.
    SDL_Renderer* renderer_;
    SDL_GLContext context_;
    std::string title_;
    EventInput events_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<GlRenderer> gl_;
    double framesPerSecond_ = 0.0;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
