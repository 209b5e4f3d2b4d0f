/*
 * Checks that a mesh stays consistent through its setters and that its life state tells holders of
 * a copy when it has changed or gone. Most checks start from the strip built by the helper, whose
 * counts are easy to work out by hand. A refused change must leave both the data and the
 * generation as they were.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ArgumentException.h"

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
            // With four vertices this gives triangles 3, 2, 1 and 1, 2, 0, which share the edge
            // between vertices 1 and 2.
            tris.insert(tris.end(),
                        {count - 1, count - 2, count - 3, count - 3, count - 2, count - 4});
        }
    }
    engine::Mesh mesh;
    // Vertices go in first because coordinates and indices are checked against them, and the
    // second submesh has to exist before it is filled.
    mesh.SetVertices(vertices);
    mesh.SetUvs(uvs);
    mesh.SetSubMeshCount(2);
    // The last six indices are the last quad, so n must be at least 2; at exactly 2 the first
    // submesh is empty.
    mesh.SetTriangles(std::vector<int>(tris.begin(), tris.end() - 6), 0);
    mesh.SetTriangles(std::vector<int>(tris.end() - 6, tris.end()), 1);
    return mesh;
}

TEST(MeshTest, AStripWithAHeadSubmesh) {
    const engine::Mesh mesh = Strip(6);
    EXPECT_EQ(mesh.Vertices().size(), 12u);
    EXPECT_EQ(mesh.Uvs().size(), 12u);
    EXPECT_EQ(mesh.SubMeshCount(), 2u);
    // Six cross-sections have five quads between them, 30 indices: four quads make 24 here and the
    // last makes 6, ten triangles in all.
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
    // The strip has 12 vertices, so 12 is the first index out of range, 11 coordinates are one too
    // few, and 4 vertices would strand the higher indices.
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
        // A fresh mesh per case, so one case cannot hide or cause the failure of another.
        engine::Mesh mesh = Strip(6);
        EXPECT_THROW(c.change(mesh), engine::ArgumentException) << c.name;
        EXPECT_EQ(mesh.Vertices().size(), 12u) << c.name << " left the mesh changed";
        EXPECT_EQ(mesh.TriangleCount(), 10u) << c.name << " left the mesh changed";
    }
    engine::Mesh mesh = Strip(6);
    // A submesh that does not exist is reported as out of range, not as a bad argument like the
    // cases above.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 2}, 2), std::out_of_range);
    mesh.SetUvs({});  // none at all is fine
    // Growing is allowed because the triangles' indices, 0 to 11, still fit.
    mesh.SetVertices(std::vector<glm::vec3>(20));
    EXPECT_EQ(mesh.Vertices().size(), 20u);
}

// Whoever keeps a copy of a mesh elsewhere (a renderer's buffers on the card) tells from its
// life when that copy is stale.
TEST(MeshTest, EveryChangeIsANewGenerationAndACopyHasALifeOfItsOwn) {
    // Held by pointer so the test can destroy the mesh at the end while still holding its life
    // state.
    auto mesh = std::make_unique<engine::Mesh>(Strip(6));
    const std::shared_ptr<engine::LifeState> life = mesh->Life();
    // The first four put back what is already there, so the generation must follow the call and
    // not a comparison of contents. Assignment replaces the contents but keeps the identity.
    const std::vector<std::pair<const char*, std::function<void(engine::Mesh&)>>> changes = {
        {"vertices", [](engine::Mesh& m) { m.SetVertices(m.Vertices()); }},
        {"uvs", [](engine::Mesh& m) { m.SetUvs(m.Uvs()); }},
        {"triangles", [](engine::Mesh& m) { m.SetTriangles(m.GetTriangles(1), 1); }},
        {"submesh count", [](engine::Mesh& m) { m.SetSubMeshCount(2); }},
        {"assigned", [](engine::Mesh& m) { m = Strip(4); }},
    };
    for (const auto& [name, change] : changes) {
        const std::uint32_t before = life->generation;
        change(*mesh);
        // Asks for a different number, not the next one, so a change may raise it more than once.
        EXPECT_NE(life->generation, before) << name;
        EXPECT_EQ(mesh->Life(), life) << name << ": still the same mesh";
    }
    const std::uint32_t before = life->generation;
    EXPECT_THROW(mesh->SetTriangles({0, 1}, 0), engine::ArgumentException);
    EXPECT_EQ(life->generation, before) << "a change refused changes nothing";

    engine::Mesh copy = *mesh;
    EXPECT_NE(copy.Life(), life);
    const std::shared_ptr<engine::LifeState> copyLife = copy.Life();
    const std::uint32_t copyBefore = copyLife->generation;
    const engine::Mesh moved = std::move(copy);
    // Moving hands over the contents but not the life: the target gets its own, and the emptied
    // source counts as changed.
    EXPECT_NE(moved.Life(), copyLife);
    EXPECT_NE(copyLife->generation, copyBefore) << "moved from: emptied";
    EXPECT_EQ(moved.Vertices(), mesh->Vertices());

    mesh.reset();
    // The shared state outlives the mesh, so a holder can still ask whether it is alive.
    EXPECT_FALSE(life->alive);
}

}  // namespace
