#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Which mesh its object's MeshRenderer draws. The filter does not own the mesh: it is a mesh
// data asset shared by every copy of a template, or one that the component building it at
// run time keeps.
//
// Authored field: "mesh" (a reference to a mesh data asset).
class MeshFilter : public Component {
  public:
    Mesh* GetMesh() const { return mesh_; }
    // None: nothing to draw.
    void SetMesh(Mesh* mesh) { mesh_ = mesh; }

    static void Describe(TypeBuilder<MeshFilter>& b);

  private:
    Mesh* mesh_ = nullptr;
};

}  // namespace engine
