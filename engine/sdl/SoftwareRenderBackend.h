#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class Runtime;
class SceneDrawer;

// Frames drawn without a window: SDL's software renderer paints an SDL surface of the screen's
// size (Input::ScreenSize), the same way the window draws. It needs no display, so headless
// runs take screenshots with it, and so does the window.
class SoftwareRenderBackend : public RenderBackend {
  public:
    explicit SoftwareRenderBackend(Runtime& runtime);
    ~SoftwareRenderBackend() override;
    SoftwareRenderBackend(const SoftwareRenderBackend&) = delete;
    SoftwareRenderBackend& operator=(const SoftwareRenderBackend&) = delete;

    void DrawFrame(const RenderWorld& world) override;
    // Draws the runtime's world as the last frame left it and writes it as a PNG file. Nothing
    // is drawn between frames without a window, so this is the last frame.
    bool Capture(const std::filesystem::path& file) override;

    // The picture of the last DrawFrame; none before the first.
    SDL_Surface* Surface() const { return surface_; }
    // The colour of one pixel of the last picture, 0xRRGGBB; 0 outside it.
    std::uint32_t PixelAt(int x, int y) const;
    const SceneDrawer* Drawer() const { return drawer_.get(); }

  private:
    // A surface and renderer of the screen's size, made anew when the size changes.
    bool Prepare();

    Runtime& runtime_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneDrawer> drawer_;
};

}  // namespace engine
