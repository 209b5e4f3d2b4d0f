#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/contracts/GameTypes.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

// The flat arrow from the swiped point to the finger: a strip of cross-sections along the
// arrow's forward axis, the last ones textured as the head, bent by the material's shader.
// Needs a MeshFilter and a MeshRenderer (body material, then head material) on its object.
//
// Authored fields: "_width", "_minimumSegmentLength", "_minimumSegmentCount", "_headSize",
// "_addSegments", "_positionOffset", "_maxFrequency", "_maxAmplitude".
class MeshArrow : public engine::Component {
  public:
    MeshArrow();
    ~MeshArrow() override;

    // Whether the arrow's object is active in the scene.
    bool IsActive() const;
    // Hiding also forgets the start and drops the mesh, so the next drag starts afresh.
    void SetActive(bool state);
    // The tip follows currentPosition; the start is fixed by the first call after a hide and
    // ignored after that.
    void SetPosition(Vec3 startPosition, Vec3 currentPosition);

    void Awake() override;

    static void Describe(engine::TypeBuilder<MeshArrow>& b);

  private:
    void findParts();
    void Generate();
    void LookAt();
    void ChangeBend(int segmentCount);
    void ChangeUvsForHead(std::vector<Vec2>& uvs) const;
    void SetTriangles(const std::vector<int>& tris, engine::Mesh& mesh) const;

    float _width = 2.0f;
    float _minimumSegmentLength = 0.1f;
    int _minimumSegmentCount = 6;
    int _headSize = 6;
    int _addSegments = 2;
    Vec3 _positionOffset{0.0f};
    float _maxFrequency = 0.6f;
    float _maxAmplitude = 0.6f;

    bool firstCall = false;
    engine::MeshFilter* filter = nullptr;
    engine::MeshRenderer* render = nullptr;
    std::unique_ptr<engine::Mesh> mesh;
    // The renderer's own materials: the ones it draws with.
    std::vector<engine::Material>* materials = nullptr;
    std::vector<Vec3> verts;
    std::vector<Vec2> uvs;
    std::vector<int> tris;
    Vec3 startPosition{0.0f};
    Vec3 currentPosition{0.0f};
};

}  // namespace Project_Valdrum
