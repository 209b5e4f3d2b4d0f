/*
 * Ties each render class to the name asset files use for it, through one registry call per class.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Runs once per registry: a second run throws DuplicateKeyException at its first call, because
// "MaterialFloat" is already taken.
void RenderTypes::Register(ComponentRegistry& registry) {
    registry.RegisterData<Material::FloatParameter>("MaterialFloat");
    registry.RegisterData<Material>("Material");
    registry.RegisterData<Mesh>("Mesh");
    registry.RegisterComponent<Camera>("Camera");
    registry.RegisterComponent<MeshFilter>("MeshFilter");
    registry.RegisterComponent<MeshRenderer>("MeshRenderer");
    registry.RegisterComponent<SpriteRenderer>("SpriteRenderer");
    registry.RegisterComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
