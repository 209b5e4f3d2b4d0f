/*
 * Passes DrawFrame and Capture on to one of two renderers. Both go through Chosen, which makes the
 * renderer on first need and returns the same one from then on, so at most one of gl_ and
 * software_ is set.
 */
#include "engine/sdl/OffscreenRenderBackend.h"

#include <string>

#include "engine/scene/Runtime.h"
#include "engine/sdl/EglRenderBackend.h"
#include "engine/sdl/SoftwareRenderBackend.h"

namespace engine {

OffscreenRenderBackend::OffscreenRenderBackend(Runtime& runtime, RendererKind wanted)
    : runtime_(runtime), wanted_(wanted) {}

// Defaulted here because the unique_ptrs need their complete types to delete them, and the header
// only declares those.
OffscreenRenderBackend::~OffscreenRenderBackend() = default;

RenderBackend& OffscreenRenderBackend::Chosen() {
    if (gl_) {
        return *gl_;
    }
    if (software_) {
        return *software_;
    }
    std::string whyNot;
    if (wanted_ == RendererKind::Gl) {
        gl_ = EglRenderBackend::Create(runtime_, whyNot);
    }
    if (gl_) {
        runtime_.GetLog().Info(LogLine(RendererKind::Gl, gl_->Renderer().Description()));
        return *gl_;
    }
    software_ = std::make_unique<SoftwareRenderBackend>(runtime_);
    // whyNot stays empty when software was asked for, so the log gives a reason only after GL was
    // tried.
    runtime_.GetLog().Info(
        LogLine(RendererKind::Software, whyNot.empty() ? "" : "no GL: " + whyNot));
    return *software_;
}

RendererKind OffscreenRenderBackend::Kind() {
    Chosen();
    return gl_ ? RendererKind::Gl : RendererKind::Software;
}

void OffscreenRenderBackend::DrawFrame(const RenderWorld& world) {
    Chosen().DrawFrame(world);
}

bool OffscreenRenderBackend::Capture(const std::filesystem::path& file) {
    return Chosen().Capture(file);
}

}  // namespace engine
