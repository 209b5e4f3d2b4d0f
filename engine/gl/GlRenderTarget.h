#pragma once

#include <glm/glm.hpp>

namespace engine {

// A picture drawn off any screen: a colour and a depth buffer of one size in a framebuffer of
// the current GL context, for screenshots without a window.
class GlRenderTarget {
  public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Binds it for drawing and reading at `size`, made anew when the size changes; false when
    // the context cannot make one that size.
    bool Bind(glm::ivec2 size);
    glm::ivec2 Size() const { return size_; }

  private:
    void Release();

    unsigned int framebuffer_ = 0;
    unsigned int color_ = 0;
    unsigned int depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace engine
