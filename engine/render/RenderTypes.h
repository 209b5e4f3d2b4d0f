#pragma once

namespace engine {

class ComponentRegistry;

// The render classes that asset files can name: the components "Camera", "MeshFilter",
// "MeshRenderer", "SpriteRenderer", "ParticleSystem", and the data classes "Mesh" (mesh
// assets), "Material" and "MaterialFloat" (inside renderers).
class RenderTypes {
  public:
    static void Register(ComponentRegistry& registry);
};

}  // namespace engine
