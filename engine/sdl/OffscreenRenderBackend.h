#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class EglRenderBackend;
class Runtime;
class SoftwareRenderBackend;

// The pictures of a run without a window. The renderer is chosen when the first one is drawn,
// so a run that takes no screenshot never starts one: the GPU renderer through EGL when asked
// for and a context can be made, else SDL's software renderer. One log line says which draws.
class OffscreenRenderBackend : public RenderBackend {
  public:
    OffscreenRenderBackend(Runtime& runtime, RendererKind wanted);
    ~OffscreenRenderBackend() override;
    OffscreenRenderBackend(const OffscreenRenderBackend&) = delete;
    OffscreenRenderBackend& operator=(const OffscreenRenderBackend&) = delete;

    void DrawFrame(const RenderWorld& world) override;
    bool Capture(const std::filesystem::path& file) override;

    // Which renderer draws; chooses it when none has yet.
    RendererKind Kind();

  private:
    RenderBackend& Chosen();

    Runtime& runtime_;
    RendererKind wanted_;
    std::unique_ptr<EglRenderBackend> gl_;
    std::unique_ptr<SoftwareRenderBackend> software_;
};

}  // namespace engine
