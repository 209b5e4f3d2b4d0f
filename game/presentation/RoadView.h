#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "game/contracts/GameTypes.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

// The road on the ground: a flat strip of `_width` along the points of the road on the same
// object, built when the road comes into play and kept here; the object's MeshFilter shows it
// and its MeshRenderer paints it.
//
// Authored field: "_width" (world units).
class RoadView : public engine::Component {
  public:
    // How high above the ground the strip lies, so that the ground never shows through.
    static constexpr float LIFT = 0.005f;

    void Awake() override;

    // None until the road came into play, or for a road of fewer than two points.
    const engine::Mesh* StripMesh() const { return mesh.get(); }

    // A strip through `points`, in the same space: two vertices a cross-section, across the
    // direction of the road there, LIFT above the points; one quad between each two
    // cross-sections, facing up.
    static engine::Mesh BuildStrip(const std::vector<Vec3>& points, float width);

    static void Describe(engine::TypeBuilder<RoadView>& b);

  private:
    float _width = 0.14f;
    std::unique_ptr<engine::Mesh> mesh;
};

}  // namespace Project_Valdrum
