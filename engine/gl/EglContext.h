#pragma once

#include <memory>
#include <string>

namespace engine {

// An OpenGL ES 3 context that needs no display and no window: EGL on Mesa's surfaceless
// platform, drawn into framebuffers of its own (GlRenderTarget). Mesa's software rasteriser
// serves it on a machine without a graphics card.
class EglContext {
  public:
    // None, saying why, where no such context can be made.
    static std::unique_ptr<EglContext> Create(std::string& whyNot);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes it the thread's current context; false when EGL refuses.
    bool MakeCurrent();

  private:
    EglContext(void* display, void* context) : display_(display), context_(context) {}

    void* display_;
    void* context_;
};

}  // namespace engine
