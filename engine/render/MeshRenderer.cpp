/*
 * Looks up the object's MeshFilter on first use and keeps the pointer for later calls.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& b) {
    b.Base<Renderer>();
}

const MeshFilter* MeshRenderer::Filter() const {
    // A miss is not remembered, so a filter added later is still found.
    if (!filter_) {
        filter_ = gameObject().GetComponent<MeshFilter>();
    }
    return filter_;
}

}  // namespace engine
