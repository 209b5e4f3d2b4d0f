/*
 * Provides an offscreen framebuffer with colour and depth renderbuffers, rebuilt when the
 * requested size changes. Bind reuses the present one if the size matches; otherwise it releases
 * everything and allocates again, leaving the new framebuffer bound.
 */
#include "engine/gl/GlRenderTarget.h"

#include <GLES3/gl3.h>

namespace engine {

GlRenderTarget::~GlRenderTarget() {
    Release();
}

void GlRenderTarget::Release() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        const GLuint buffers[] = {color_, depth_};
        glDeleteRenderbuffers(2, buffers);
    }
    // Zeroes let Release run again without effect, as the destructor may do after a failed Bind.
    framebuffer_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

bool GlRenderTarget::Bind(glm::ivec2 size) {
    if (framebuffer_ != 0 && size == size_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    // The old target goes before the new size is checked, so a refused size leaves none at all.
    Release();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (size.x <= 0 || size.y <= 0 || size.x > largest || size.y > largest) {
        return false;
    }
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        return false;
    }
    // Recorded only once the framebuffer is complete, so a matching size means a usable target.
    size_ = size;
    return true;
}

}  // namespace engine
