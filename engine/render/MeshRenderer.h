#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of its object's MeshFilter, submesh i with material i (the last material for
// any submesh beyond the list).
class MeshRenderer : public Renderer {
  public:
    const MeshRenderer* AsMeshRenderer() const final { return this; }

    static void Describe(TypeBuilder<MeshRenderer>& b);
};

}  // namespace engine
