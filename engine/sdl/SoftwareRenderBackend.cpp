/*
 * Paints frames into a memory surface through SDL's software renderer and hands the pixels out
 * singly or as a PNG. Every frame starts in Prepare, which builds surface, renderer and drawer in
 * that order; they are released in reverse, since each works through the one before. Capture draws
 * a fresh frame before it writes.
 */
#include "engine/sdl/SoftwareRenderBackend.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/ui/UiWorld.h"

namespace engine {

SoftwareRenderBackend::SoftwareRenderBackend(Runtime& runtime) : runtime_(runtime) {}

SoftwareRenderBackend::~SoftwareRenderBackend() {
    drawer_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

bool SoftwareRenderBackend::Prepare() {
    const glm::ivec2 size = runtime_.GetInput().ScreenSize();
    // A surface is kept only when its renderer was made too, so a matching size means drawer_ is
    // ready.
    if (surface_ && surface_->w == size.x && surface_->h == size.y) {
        return true;
    }
    drawer_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    drawer_ = std::make_unique<SceneDrawer>(renderer_, &runtime_.Service<UiWorld>());
    return true;
}

void SoftwareRenderBackend::DrawFrame(const RenderWorld& world) {
    if (!Prepare()) {
        return;
    }
    drawer_->Draw(world, &runtime_.Service<UiWorld>().BuildDrawList(),
                  runtime_.GetInput().ScreenSize());
    // SDL may queue draw commands; presenting flushes them, so the surface holds the finished
    // picture.
    SDL_RenderPresent(renderer_);
}

bool SoftwareRenderBackend::Capture(const std::filesystem::path& file) {
    DrawFrame(runtime_.Service<RenderWorld>());
    return surface_ && PngFile::Write(surface_, file);
}

std::uint32_t SoftwareRenderBackend::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return 0;
    }
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    // Rows are found by pitch, in bytes; the mask drops alpha, so 0xFF336699 gives 0x336699.
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
}

}  // namespace engine
