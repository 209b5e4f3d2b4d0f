#include "engine/render/MeshRenderer.h"

#include "engine/resources/TypeBuilder.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& b) {
    b.Base<Renderer>();
}

}  // namespace engine
