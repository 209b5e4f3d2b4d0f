/*
 * Clears the bound framebuffer, has the scene and then the interface drawn over it, and reads the
 * result back as rows of RGBA. Create checks the context's version and builds both drawers before
 * it hands a renderer out, so Draw relies on finished shaders. The page textures are swept last,
 * once both drawers have used them.
 */
#include "engine/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// glGetString gives null when no context is current; that becomes an empty string, which Create
// tells apart from a wrong version.
std::string Text(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& whyNot, UiWorld* sprites) {
    const std::string version = Text(GL_VERSION);
    if (version.rfind("OpenGL ES 3", 0) != 0) {
        whyNot = version.empty() ? "no current GL context" : "not OpenGL ES 3: " + version;
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(sprites));
    renderer->description_ = Text(GL_RENDERER) + ", " + version;
    if (!renderer->scene_.Build(whyNot) || !renderer->overlay_.Build(whyNot)) {
        return nullptr;
    }
    return renderer;
}

void GlRenderer::Draw(const RenderWorld& world, glm::ivec2 screen, const UiDrawList* ui) {
    glViewport(0, 0, screen.x, screen.y);
    // The scissor and the write masks limit glClear too, so they are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.Draw(world, screen);
    if (ui) {
        overlay_.Draw(*ui, screen);
    }
    pages_.Sweep();
}

void GlRenderer::Finish() {
    glFinish();
}

void GlRenderer::ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0) {
        rgba.clear();
        return;
    }
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    rgba.resize(row * static_cast<std::size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run up from the bottom.
    for (std::size_t top = 0, bottom = static_cast<std::size_t>(size.y) - 1; top < bottom;
         ++top, --bottom) {
        // Of five rows, 0 swaps with 4 and 1 with 3; row 2 stays.
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
}

}  // namespace engine
