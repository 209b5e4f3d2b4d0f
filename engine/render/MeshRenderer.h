#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of its object's MeshFilter, submesh i with material i (the last material for
// any submesh beyond the list).
class MeshRenderer : public Renderer {
  public:
    const MeshRenderer* AsMeshRenderer() const final { return this; }

    // Its object's MeshFilter; none while the object has none. Kept once found: a component
    // stays on its object for life, and the backends ask every frame.
    const MeshFilter* Filter() const;

    static void Describe(TypeBuilder<MeshRenderer>& b);

  private:
    mutable const MeshFilter* filter_ = nullptr;
};

}  // namespace engine
