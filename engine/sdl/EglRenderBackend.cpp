/*
 * Draws frames into an offscreen target and copies them to memory only when asked. DrawFrame marks
 * the stored picture as stale, and ReadBack fetches the pixels once per frame for PixelAt and
 * Capture. The GL work here first makes the context current, since GL calls act on whichever
 * context is current.
 */
#include "engine/sdl/EglRenderBackend.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/PngFile.h"
#include "engine/ui/UiWorld.h"

namespace engine {

std::unique_ptr<EglRenderBackend> EglRenderBackend::Create(Runtime& runtime, std::string& whyNot) {
    std::unique_ptr<EglContext> context = EglContext::Create(whyNot);
    if (!context) {
        return nullptr;
    }
    // GL objects need a context to live in, so the context is made first; if the renderer fails,
    // the context is released on return.
    std::unique_ptr<GlRenderer> gl = GlRenderer::Create(whyNot, &runtime.Service<UiWorld>());
    if (!gl) {
        return nullptr;
    }
    return std::unique_ptr<EglRenderBackend>(
        new EglRenderBackend(runtime, std::move(context), std::move(gl)));
}

EglRenderBackend::EglRenderBackend(Runtime& runtime, std::unique_ptr<EglContext> context,
                                   std::unique_ptr<GlRenderer> gl)
    : runtime_(runtime),
      context_(std::move(context)),
      target_(std::make_unique<GlRenderTarget>()),
      gl_(std::move(gl)) {}

EglRenderBackend::~EglRenderBackend() {
    // The card's buffers go while their context is current, the context last.
    context_->MakeCurrent();
    gl_.reset();
    target_.reset();
}

void EglRenderBackend::DrawFrame(const RenderWorld& world) {
    const glm::ivec2 screen = runtime_.GetInput().ScreenSize();
    readBack_ = false;
    if (!context_->MakeCurrent() || !target_->Bind(screen)) {
        // When drawing is impossible, the picture is emptied and marked as read, so ReadBack
        // returns nothing instead of an older frame.
        picture_.clear();
        readBack_ = true;
        return;
    }
    gl_->Draw(world, screen, &runtime_.Service<UiWorld>().BuildDrawList());
}

const std::vector<std::uint8_t>& EglRenderBackend::ReadBack() {
    // The target is bound again at its own size because something else may have been bound since
    // DrawFrame. On failure the flag stays false and the next call tries again.
    if (!readBack_ && context_->MakeCurrent() && target_->Bind(target_->Size())) {
        GlRenderer::ReadPixels(target_->Size(), picture_);
        readBack_ = true;
    }
    return picture_;
}

void EglRenderBackend::Finish() {
    if (context_->MakeCurrent()) {
        GlRenderer::Finish();
    }
}

bool EglRenderBackend::Capture(const std::filesystem::path& file) {
    DrawFrame(runtime_.Service<RenderWorld>());
    return PngFile::Write(file, target_->Size(), ReadBack());
}

std::uint32_t EglRenderBackend::PixelAt(int x, int y) {
    const std::vector<std::uint8_t>& picture = ReadBack();
    const glm::ivec2 size = target_->Size();
    if (x < 0 || y < 0 || x >= size.x || y >= size.y || picture.empty()) {
        return 0;
    }
    // Four bytes per pixel, row after row: in a picture 100 wide, pixel (3, 2) starts at byte (2 *
    // 100 + 3) * 4 = 812.
    const std::uint8_t* p = &picture[(static_cast<std::size_t>(y) * size.x + x) * 4];
    // Alpha is dropped: bytes 0x12, 0x34, 0x56 give 0x123456.
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

}  // namespace engine
