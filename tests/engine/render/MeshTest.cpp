#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/errors/ArgumentException.h"

namespace {

// A strip of n cross-sections, two vertices each, quads of two triangles between them, the
// last quad in a submesh of its own: the shape the drag arrow builds.
engine::Mesh Strip(int n) {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<int> tris;
    for (int i = 0; i < n; ++i) {
        vertices.push_back({0, 1, 0.1f * i});
        vertices.push_back({0, -1, 0.1f * i});
        uvs.push_back({0, 0});
        uvs.push_back({1, 1});
        const int count = static_cast<int>(vertices.size());
        if (count >= 4) {
            tris.insert(tris.end(),
                        {count - 1, count - 2, count - 3, count - 3, count - 2, count - 4});
        }
    }
    engine::Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetUvs(uvs);
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles(std::vector<int>(tris.begin(), tris.end() - 6), 0);
    mesh.SetTriangles(std::vector<int>(tris.end() - 6, tris.end()), 1);
    return mesh;
}

TEST(MeshTest, AStripWithAHeadSubmesh) {
    const engine::Mesh mesh = Strip(6);
    EXPECT_EQ(mesh.Vertices().size(), 12u);
    EXPECT_EQ(mesh.Uvs().size(), 12u);
    EXPECT_EQ(mesh.SubMeshCount(), 2u);
    EXPECT_EQ(mesh.GetTriangles(0).size(), 24u);
    EXPECT_EQ(mesh.GetTriangles(1).size(), 6u);
    EXPECT_EQ(mesh.TriangleCount(), 10u);
    EXPECT_THROW(mesh.GetTriangles(2), std::out_of_range);
}

TEST(MeshTest, SettersKeepTheMeshWhole) {
    struct Case {
        std::string name;
        std::function<void(engine::Mesh&)> change;
    };
    const std::vector<Case> cases = {
        {"a triangle short of an index",
         [](engine::Mesh& m) {
             m.SetTriangles({0, 1}, 0);
         }},
        {"an index past the vertices",
         [](engine::Mesh& m) {
             m.SetTriangles({0, 1, 12}, 0);
         }},
        {"a negative index",
         [](engine::Mesh& m) {
             m.SetTriangles({0, -1, 2}, 1);
         }},
        {"fewer vertices than the triangles use",
         [](engine::Mesh& m) { m.SetVertices(std::vector<glm::vec3>(4)); }},
        {"fewer texture coordinates than vertices",
         [](engine::Mesh& m) { m.SetUvs(std::vector<glm::vec2>(11)); }},
    };
    for (const Case& c : cases) {
        engine::Mesh mesh = Strip(6);
        EXPECT_THROW(c.change(mesh), engine::ArgumentException) << c.name;
        EXPECT_EQ(mesh.Vertices().size(), 12u) << c.name << " left the mesh changed";
        EXPECT_EQ(mesh.TriangleCount(), 10u) << c.name << " left the mesh changed";
    }
    engine::Mesh mesh = Strip(6);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 2}, 2), std::out_of_range);
    mesh.SetUvs({});  // none at all is fine
    mesh.SetVertices(std::vector<glm::vec3>(20));
    EXPECT_EQ(mesh.Vertices().size(), 20u);
}

}  // namespace
