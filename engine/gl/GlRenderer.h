#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/GlQuadBatch.h"
#include "engine/gl/GlSceneDrawer.h"

namespace engine {

class RenderWorld;
class UiDrawList;

// A frame drawn by OpenGL ES 3 into whatever framebuffer is bound: the window's, or a
// GlRenderTarget for a screenshot. The screen goes black, the cameras draw the world
// (GlSceneDrawer), then the interface's draw list goes over them in one batch (GlQuadBatch). The
// context is the caller's (SDL's in the window, EglContext without one) and must be current
// whenever this is used, destroyed last.
class GlRenderer {
  public:
    // None, saying why, when the current context is not OpenGL ES 3 or cannot build the
    // shaders.
    static std::unique_ptr<GlRenderer> Create(std::string& whyNot);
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

  private:
    GlRenderer() = default;

    std::string description_;
    GlSceneDrawer scene_;
    GlQuadBatch overlay_;
};

}  // namespace engine
