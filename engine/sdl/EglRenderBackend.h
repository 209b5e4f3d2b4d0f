#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/EglContext.h"
#include "engine/gl/GlRenderTarget.h"
#include "engine/gl/GlRenderer.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Runtime;

// Frames drawn without a window by the GPU renderer: OpenGL ES 3 through EGL with no display,
// into a picture of the screen's size (Input::ScreenSize), with the same shaders as the window.
class EglRenderBackend : public RenderBackend {
  public:
    // None, saying why, where no OpenGL ES 3 context can be made without a display.
    static std::unique_ptr<EglRenderBackend> Create(Runtime& runtime, std::string& whyNot);
    ~EglRenderBackend() override;
    EglRenderBackend(const EglRenderBackend&) = delete;
    EglRenderBackend& operator=(const EglRenderBackend&) = delete;

    void DrawFrame(const RenderWorld& world) override;
    // Draws the runtime's world as the last frame left it and writes it as a PNG file.
    bool Capture(const std::filesystem::path& file) override;

    // Waits until the last frame is drawn, for the benches.
    void Finish();
    // The picture of the last DrawFrame, read back from the card: rows from the top, RGBA.
    const std::vector<std::uint8_t>& ReadBack();
    // The colour of one pixel of the last picture, 0xRRGGBB; 0 outside it. Reads the picture
    // back when it has been drawn since.
    std::uint32_t PixelAt(int x, int y);
    const GlRenderer& Renderer() const { return *gl_; }
    // The picture's size when last drawn.
    glm::ivec2 Size() const { return target_->Size(); }

  private:
    EglRenderBackend(Runtime& runtime, std::unique_ptr<EglContext> context,
                     std::unique_ptr<GlRenderer> gl);

    Runtime& runtime_;
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<GlRenderTarget> target_;
    std::unique_ptr<GlRenderer> gl_;
    std::vector<std::uint8_t> picture_;
    bool readBack_ = false;
};

}  // namespace engine
