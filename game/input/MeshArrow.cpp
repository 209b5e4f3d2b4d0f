/*
 * Rebuilds the drag arrow's mesh from the distance between a fixed start and the moving finger.
 * Each SetPosition makes sure the parts are found, then Generate turns the object, sets the bend,
 * appends cross-sections to shared scratch lists and splits the triangles into body and head
 * submeshes. The scratch lists must be empty when Generate begins to fill them. The component owns
 * the mesh, while the filter is given a raw pointer to it, so the filter is redirected before a
 * mesh is destroyed.
 */
#include "game/input/MeshArrow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ArgumentException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Project_Valdrum {

MeshArrow::MeshArrow() = default;
MeshArrow::~MeshArrow() = default;

void MeshArrow::Describe(engine::TypeBuilder<MeshArrow>& b) {
    b.Field("_width", &MeshArrow::_width)
        .Field("_minimumSegmentLength", &MeshArrow::_minimumSegmentLength)
        .Field("_minimumSegmentCount", &MeshArrow::_minimumSegmentCount)
        .Field("_headSize", &MeshArrow::_headSize)
        .Field("_addSegments", &MeshArrow::_addSegments)
        .Field("_positionOffset", &MeshArrow::_positionOffset)
        .Field("_maxFrequency", &MeshArrow::_maxFrequency)
        .Field("_maxAmplitude", &MeshArrow::_maxAmplitude);
}

void MeshArrow::Awake() {
    findParts();
}

// The filter pointer doubles as the "already found" mark. It is set only after the checks pass, so
// a failed set-up is tried again on the next call.
void MeshArrow::findParts() {
    if (filter) {
        return;
    }
    const std::string where = "The mesh arrow on '" + gameObject().Path() + "'";
    // A head needs two cross-sections at least, and every mesh built room for its head.
    if (!(_minimumSegmentLength > 0.0f)) {
        throw engine::ArgumentException(where + ": _minimumSegmentLength must be above 0");
    }
    // Vertices come in pairs, hence an even size. With 2, ChangeUvsForHead would divide by p - 1 =
    // 0.
    if (_headSize < 4 || _headSize % 2 != 0) {
        throw engine::ArgumentException(where + ": _headSize must be even and at least 4");
    }
    // Keeps the offsets counted back from the list ends inside the lists: n cross-sections give 2n
    // vertices, which must cover _headSize.
    if (_minimumSegmentCount < _headSize / 2) {
        throw engine::ArgumentException(where +
                                        ": _minimumSegmentCount must be at least _headSize / 2");
    }
    auto* f = gameObject().GetComponent<engine::MeshFilter>();
    auto* r = gameObject().GetComponent<engine::MeshRenderer>();
    if (!f || !r) {
        throw engine::MissingComponentException(where + " needs a MeshFilter and a MeshRenderer");
    }
    filter = f;
    render = r;
    materials = &render->Materials();
}

bool MeshArrow::IsActive() const {
    return gameObject().ActiveInHierarchy();
}

void MeshArrow::SetActive(bool state) {
    gameObject().SetActive(state);
    // firstCall is true once a start has been taken, so clearing it lets the next SetPosition take
    // a new one. The filter lets go of the mesh before it is destroyed, and may still be null if
    // the arrow is hidden before its parts were found.
    if (!state) {
        firstCall = false;
        if (filter) {
            filter->SetMesh(nullptr);
        }
        mesh.reset();
    }
}

void MeshArrow::SetPosition(Vec3 start, Vec3 current) {
    findParts();
    currentPosition = current;
    if (!firstCall) {
        startPosition = start;
        transform().SetPosition(start);
        firstCall = true;
    }
    Generate();
}

// With the default fields, a drag of 2.55 gives 25 whole segments plus 2 added, so n = 27
// cross-sections, 54 vertices and 26 quads.
void MeshArrow::Generate() {
    const float d = glm::distance(startPosition, currentPosition);
    const int n = _addSegments + static_cast<int>(d / _minimumSegmentLength);
    LookAt();
    ChangeBend(n);
    // Too short a drag still turns and bends the arrow but leaves the filter's current mesh in
    // place.
    if (n < _minimumSegmentCount) {
        return;
    }
    // Vertices are relative to the object: with the object at the start, cross-section i lies at z
    // = i * _minimumSegmentLength plus the offset. The object's rotation then points the strip at
    // the finger.
    const Vec3 origin = transform().Position() - _positionOffset;
    const Vec3 h(0.0f, _width / 2.0f, 0.0f);
    for (int i = 0; i < n; ++i) {
        const Vec3 c = startPosition +
                       Vec3(0.0f, 0.0f, static_cast<float>(i) * _minimumSegmentLength) - origin;
        verts.push_back(c + h);
        verts.push_back(c - h);
        uvs.emplace_back(0.0f, 0.0f);
        uvs.emplace_back(1.0f, 1.0f);
        const int count = static_cast<int>(verts.size());
        // From the second cross-section on, two triangles join it to the previous one. At count =
        // 4 they are (3, 2, 1) and (1, 2, 0).
        if (count >= 4) {
            tris.insert(tris.end(), {count - 1, count - 2, count - 3});
            tris.insert(tris.end(), {count - 3, count - 2, count - 4});
        }
    }
    ChangeUvsForHead(uvs);

    auto built = std::make_unique<engine::Mesh>();
    built->SetVertices(verts);
    built->SetUvs(uvs);
    built->SetSubMeshCount(2);
    SetTriangles(tris, *built);
    // Assigning to mesh destroys the previous one, so the filter must already point at its
    // replacement.
    filter->SetMesh(built.get());
    mesh = std::move(built);

    verts.clear();
    uvs.clear();
    tris.clear();
}

// Only the yaw of the look rotation is kept, so a height difference does not pitch the arrow. The
// roll of -90 lays the strip flat, as its width is built along local y.
void MeshArrow::LookAt() {
    engine::Transform& t = transform();
    t.LookAt(currentPosition, Vec3(0.0f, 1.0f, 0.0f));
    const float yaw = t.EulerAngles().y;
    t.SetEulerAngles(Vec3(0.0f, yaw, -90.0f));
}

// The bend weakens as the arrow grows: with the defaults, 27 segments give 6 / 27 * 0.6, about
// 0.13, while 6 or fewer give the full 0.6.
void MeshArrow::ChangeBend(int segmentCount) {
    const float r = static_cast<float>(_minimumSegmentCount) / static_cast<float>(segmentCount);
    const float frequency = std::clamp(r * _maxFrequency, 0.0f, _maxFrequency);
    // The sign tells on which side of the start, along x, the finger is.
    const float s = startPosition.x > currentPosition.x ? 1.0f : -1.0f;
    const float amplitude = std::clamp(s * r * _maxAmplitude, -_maxAmplitude, _maxAmplitude);
    for (engine::Material& m : *materials) {
        m.SetFloat("_Amplitude", amplitude);
        m.SetFloat("_Frequency", frequency);
    }
}

// Overwrites the body UVs of the last _headSize vertices, spreading u evenly from tail to tip. A
// size of 6 covers three cross-sections with u = 0, 0.5 and 1.
void MeshArrow::ChangeUvsForHead(std::vector<Vec2>& list) const {
    const int h = _headSize;
    if (h <= 0) {
        return;
    }
    const int p = h / 2;
    const std::size_t first = list.size() - static_cast<std::size_t>(h);
    for (int i = 0; i < p; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(p - 1);
        list[first + static_cast<std::size_t>(2 * i)] = Vec2(u, 0.0f);
        list[first + static_cast<std::size_t>(2 * i + 1)] = Vec2(u, 1.0f);
    }
}

// A head of h vertices has h / 2 - 1 quads of 6 indices, that is 3h - 6. For h = 6 the last 12
// indices go to submesh 1 and the rest to submesh 0. This relies on the triangles being listed
// from start to tip.
void MeshArrow::SetTriangles(const std::vector<int>& list, engine::Mesh& target) const {
    const auto k = static_cast<std::ptrdiff_t>(3 * _headSize - 6);
    const auto split = list.end() - k;
    target.SetTriangles(std::vector<int>(list.begin(), split), 0);
    target.SetTriangles(std::vector<int>(split, list.end()), 1);
}

}  // namespace Project_Valdrum
