/*
 * Lists the renderer in the runtime's RenderWorld while it is enabled, and describes its authored
 * fields.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Runtime.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& b) {
    b.Field("materials", &Renderer::materials_).Field("sortingOrder", &Renderer::sortingOrder_);
}

void Renderer::OnEnable() {
    runtime().Service<RenderWorld>().Add(*this);
}

void Renderer::OnDisable() {
    // Null when the renderer is not listed or the world was destroyed first.
    if (world_) {
        world_->Remove(*this);
    }
}

}  // namespace engine
