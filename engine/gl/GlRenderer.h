#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/GlPageTextures.h"
#include "engine/gl/GlQuadBatch.h"
#include "engine/gl/GlSceneDrawer.h"

namespace engine {

class RenderWorld;
class UiDrawList;
class UiWorld;

// A frame drawn by OpenGL ES 3 into whatever framebuffer is bound: the window's, or a
// GlRenderTarget for a screenshot. The screen goes black, the cameras draw the world
// (GlSceneDrawer), then the interface's draw list goes over them in one batch (GlQuadBatch); both
// take their pictures from the same page textures. The context is the caller's (SDL's in the
// window, EglContext without one) and must be current whenever this is used, destroyed last.
class GlRenderer {
  public:
    // None, saying why, when the current context is not OpenGL ES 3 or cannot build the
    // shaders. `sprites` finds the pictures of sprite renderers; without it every sprite is a
    // flat one.
    static std::unique_ptr<GlRenderer> Create(std::string& whyNot, UiWorld* sprites = nullptr);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The interface's list goes over the cameras when there is one.
    void Draw(const RenderWorld& world, glm::ivec2 screen, const UiDrawList* ui);
    // Waits until the card has done all it was given.
    static void Finish();
    // The bound framebuffer's picture of `size` pixels into `rgba`: rows from the top, four bytes
    // a pixel, alpha made opaque.
    static void ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba);

    // What draws: the card or rasteriser and the version of GL it speaks.
    const std::string& Description() const { return description_; }
    const GlSceneDrawer& Scene() const { return scene_; }
    const GlQuadBatch& Overlay() const { return overlay_; }
    const GlPageTextures& Pages() const { return pages_; }

  private:
    explicit GlRenderer(UiWorld* sprites) : scene_(pages_, sprites), overlay_(pages_) {}

    std::string description_;
    GlPageTextures pages_;
    GlSceneDrawer scene_;
    GlQuadBatch overlay_;
};

}  // namespace engine
