/*
 * Builds the mesh of a road once, when the component awakes. Awake brings the road's points into
 * the object's own space, BuildStrip turns them into pairs of edge vertices joined by triangles,
 * and the mesh filter is given a plain pointer to the result, which this component owns.
 */
#include "game/presentation/RoadView.h"

#include <glm/glm.hpp>

#include "engine/core/MissingComponentException.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/movement/Road.h"

namespace Project_Valdrum {

void RoadView::Describe(engine::TypeBuilder<RoadView>& b) {
    b.Field("_width", &RoadView::_width);
}

engine::Mesh RoadView::BuildStrip(const std::vector<Vec3>& points, float width) {
    engine::Mesh strip;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    const float half = width * 0.5f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Across the road at a point: square to the way from the point before to the one after.
        const Vec3& before = points[i == 0 ? 0 : i - 1];
        // The first and last points have a neighbour on one side only and stand in for the missing
        // one themselves.
        const Vec3& after = points[i + 1 < points.size() ? i + 1 : i];
        glm::vec3 along(after.x - before.x, 0.0f, after.z - before.z);
        const float length = glm::length(along);
        // Points that coincide on the ground plane give no direction; +z is taken then, which
        // avoids a division by zero.
        along = length > 0.0f ? along / length : glm::vec3(0, 0, 1);
        // A road along +z gives a side of (1, 0, 0), so a width of 0.14 puts the vertices at x -
        // 0.07 and x + 0.07.
        const glm::vec3 side(along.z, 0.0f, -along.x);
        const glm::vec3 at(points[i].x, points[i].y + LIFT, points[i].z);
        vertices.push_back(at - side * half);
        vertices.push_back(at + side * half);
        if (i > 0) {
            const int n = static_cast<int>(vertices.size());
            // At the second point n is 4, which gives the triangles 0, 2, 3 and 0, 3, 1 over the
            // last two pairs.
            triangles.insert(triangles.end(), {n - 4, n - 2, n - 1, n - 4, n - 1, n - 3});
        }
    }
    strip.SetVertices(std::move(vertices));
    strip.SetSubMeshCount(1);
    strip.SetTriangles(std::move(triangles), 0);
    return strip;
}

void RoadView::Awake() {
    const Road* road = gameObject().GetComponent<Road>();
    engine::MeshFilter* filter = gameObject().GetComponent<engine::MeshFilter>();
    if (!road || !filter) {
        throw engine::MissingComponentException("RoadView on " + gameObject().Name() +
                                                " needs a Road and a MeshFilter on its object");
    }
    if (road->PointsCount() < 2) {
        return;
    }
    std::vector<Vec3> local;
    local.reserve(road->Points().size());
    for (const Vec3& p : road->Points()) {
        local.push_back(transform().InverseTransformPoint(p));
    }
    mesh = std::make_unique<engine::Mesh>(BuildStrip(local, _width));
    filter->SetMesh(mesh.get());
}

}  // namespace Project_Valdrum
