#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer;
class RenderWorld;
class SpriteRenderer;

// What draws its object: a mesh renderer or a sprite renderer. It holds its own materials,
// copied with it when its template is copied, so recolouring one never recolours another. It
// is in the runtime's RenderWorld while its object is active.
//
// Authored fields: "materials", "sortingOrder".
class Renderer : public Component {
  public:
    std::vector<Material>& Materials() { return materials_; }
    const std::vector<Material>& Materials() const { return materials_; }
    void SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }
    // std::out_of_range when there is no such material.
    Material& GetMaterial(std::size_t index = 0) { return materials_.at(index); }
    const Material& GetMaterial(std::size_t index = 0) const { return materials_.at(index); }

    // Among renderers seen by one camera, higher orders are drawn later (on top).
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Which renderer it is, without a dynamic cast: a backend asks every renderer every frame.
    virtual const MeshRenderer* AsMeshRenderer() const { return nullptr; }
    virtual const SpriteRenderer* AsSpriteRenderer() const { return nullptr; }

    void OnEnable() final;
    void OnDisable() final;

    static void Describe(TypeBuilder<Renderer>& b);

  protected:
    Renderer() = default;

  private:
    friend class RenderWorld;

    std::vector<Material> materials_;
    int sortingOrder_ = 0;
    RenderWorld* world_ = nullptr;
    std::size_t slot_ = 0;
};

}  // namespace engine
