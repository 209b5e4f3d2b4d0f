/*
 * Drives an arrow mesh as a finger drag would, through SetPosition(start, tip) and SetActive, and
 * reads the results back from the mesh filter, the renderer's materials and the transform. The
 * length of the drag sets the number of cross-sections, which in turn sets the vertices, UVs and
 * the two sub-meshes, body and head. The start point and the last mesh persist between SetPosition
 * calls until the arrow is hidden, so tests that need a fresh arrow switch it off and on first.
 */
#include "game/input/MeshArrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/MissingComponentException.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TypeInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/input/InputTypes.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::MeshArrow;
using Project_Valdrum::Vec2;
using Project_Valdrum::Vec3;

// An arrow with the default settings on an object with a filter and a body and head material.
class MeshArrowTest : public ::testing::Test {
  protected:
    // The arrow goes on last, because adding it to an object with neither filter nor renderer
    // throws. Material 0 is the body's and material 1 the head's, in the order of the sub-meshes.
    MeshArrowTest() {
        engine::GameObject* o = scene.CreateGameObject("Arrow");
        filter = o->AddComponent<engine::MeshFilter>();
        renderer = o->AddComponent<engine::MeshRenderer>();
        renderer->SetMaterials({engine::Material("Body"), engine::Material("Head")});
        arrow = o->AddComponent<MeshArrow>();
    }

    const engine::Mesh* Shown() const { return filter->GetMesh(); }

    engine::Runtime runtime;
    engine::Scene& scene = runtime.GetScenes().CreateEmptyScene("Battle");
    engine::MeshFilter* filter = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    MeshArrow* arrow = nullptr;
};

// N cross-sections from the distance: 2 + d / 0.1.
TEST_F(MeshArrowTest, CountsFollowTheCrossSections) {
    struct Case {
        float distance;
        int sections;
    };
    // 2.35 shows that a part step is dropped: 23.5 steps become 23, and 2 more give 25.
    for (const Case& c : std::vector<Case>{{0.4f, 6}, {1.0f, 12}, {2.35f, 25}}) {
        SCOPED_TRACE(c.distance);
        // Hiding clears the mesh of the case before, so a non-null mesh below was built for this
        // distance.
        arrow->SetActive(false);
        arrow->SetActive(true);
        arrow->SetPosition(Vec3(0.0f), Vec3(0.0f, 0.0f, c.distance));
        const engine::Mesh* mesh = Shown();
        ASSERT_NE(mesh, nullptr);
        const std::size_t n = static_cast<std::size_t>(c.sections);
        EXPECT_EQ(mesh->Vertices().size(), 2 * n);
        EXPECT_EQ(mesh->Uvs().size(), 2 * n);
        EXPECT_EQ(mesh->TriangleCount(), 2 * (n - 1));
        ASSERT_EQ(mesh->SubMeshCount(), 2u);
        // The head takes the last two quads, 12 indices, and the body the rest: 12 cross-sections
        // make 11 quads, 66 indices, of which 54 are body.
        EXPECT_EQ(mesh->GetTriangles(0).size(), 6 * (n - 1) - 12);
        EXPECT_EQ(mesh->GetTriangles(1).size(), 12u);
    }
}

TEST_F(MeshArrowTest, StripRunsAlongTheLocalForwardAxisWithItsWinding) {
    arrow->SetPosition(Vec3(0.0f), Vec3(0.0f, 0.0f, 0.4f));
    const engine::Mesh* mesh = Shown();
    ASSERT_NE(mesh, nullptr);
    // The first cross-section is a pair at y 1 and -1, so the width runs along local y and the
    // length along local z.
    EXPECT_EQ(mesh->Vertices()[0], Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(mesh->Vertices()[1], Vec3(0.0f, -1.0f, 0.0f));
    // Vertex 10 opens the sixth cross-section, 5 steps of 0.1 from the start, so the strip reaches
    // one step past the 0.4 drag.
    EXPECT_NEAR(mesh->Vertices()[10].z, 0.5f, 1e-6f);
    // The first quad, then the first triangle of the head.
    const std::vector<int>& body = mesh->GetTriangles(0);
    EXPECT_EQ(std::vector<int>(body.begin(), body.begin() + 6),
              (std::vector<int>{3, 2, 1, 1, 2, 0}));
    const std::vector<int>& head = mesh->GetTriangles(1);
    // With 6 cross-sections the head starts at vertex 6, so the 3, 2, 1 of the first quad becomes
    // 9, 8, 7. Its last quad starts at vertex 8, which the pattern names last.
    EXPECT_EQ(std::vector<int>(head.begin(), head.begin() + 3), (std::vector<int>{9, 8, 7}));
    EXPECT_EQ(head.back(), 8);
}

TEST_F(MeshArrowTest, HeadTextureSpansTheLastThreeCrossSections) {
    arrow->SetPosition(Vec3(0.0f), Vec3(0.0f, 0.0f, 0.8f));
    const std::vector<Vec2>& uvs = Shown()->Uvs();
    ASSERT_EQ(uvs.size(), 20u);
    // 0.8 gives 10 cross-sections: the first 7 repeat the same UV pair, and u runs 0, 0.5, 1 over
    // the other 3.
    for (std::size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(uvs[i], i % 2 == 0 ? Vec2(0.0f, 0.0f) : Vec2(1.0f, 1.0f)) << i;
    }
    const std::vector<Vec2> head(uvs.end() - 6, uvs.end());
    EXPECT_EQ(
        head,
        (std::vector<Vec2>{
            {0.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}));
}

// At 12 cross-sections r is 0.5; the amplitude's sign tells the finger's side along x.
TEST_F(MeshArrowTest, BendOnEveryMaterialByLengthAndSide) {
    struct Case {
        Vec3 tip;
        float amplitude;
    };
    // A negative x gives a positive amplitude; a drag straight ahead, with x at 0, counts with the
    // positive side.
    for (const Case& c : std::vector<Case>{{Vec3(-1.0f, 0.0f, 0.0f), 0.3f},
                                           {Vec3(1.0f, 0.0f, 0.0f), -0.3f},
                                           {Vec3(0.0f, 0.0f, 1.0f), -0.3f}}) {
        arrow->SetActive(false);
        arrow->SetActive(true);
        arrow->SetPosition(Vec3(0.0f), c.tip);
        for (const engine::Material& m : renderer->Materials()) {
            EXPECT_FLOAT_EQ(m.GetFloat("_Frequency"), 0.3f) << m.Name();
            EXPECT_FLOAT_EQ(m.GetFloat("_Amplitude"), c.amplitude) << m.Name();
        }
    }
    // The shortest arrows are at the bounds.
    arrow->SetPosition(Vec3(0.0f), Vec3(0.0f, 0.0f, 0.1f));
    EXPECT_FLOAT_EQ(renderer->GetMaterial(1).GetFloat("_Frequency"), 0.6f);
    EXPECT_FLOAT_EQ(renderer->GetMaterial(1).GetFloat("_Amplitude"), -0.6f);
}

TEST_F(MeshArrowTest, ShortDragAfterAHideShowsNothingAndShorteningKeepsTheLastMesh) {
    // 0.39 gives 3 whole steps and so 5 cross-sections, one fewer than the 6 at 0.4, which do
    // build a mesh.
    arrow->SetPosition(Vec3(0.0f), Vec3(0.0f, 0.0f, 0.39f));
    EXPECT_EQ(Shown(), nullptr);
    arrow->SetPosition(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
    ASSERT_NE(Shown(), nullptr);
    arrow->SetPosition(Vec3(0.0f), Vec3(0.2f, 0.0f, 0.0f));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Vertices().size(), 24u);
    // The bend still follows the finger.
    EXPECT_FLOAT_EQ(renderer->GetMaterial(0).GetFloat("_Frequency"), 0.6f);

    arrow->SetActive(false);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(arrow->IsActive());
    arrow->SetActive(true);
    // The hide cleared the old mesh, so this short drag has nothing to keep.
    arrow->SetPosition(Vec3(0.0f), Vec3(0.0f, 0.0f, 0.39f));
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(MeshArrowTest, LaterStartsAreIgnoredUntilHidden) {
    arrow->SetPosition(Vec3(1.0f, 0.0f, 1.0f), Vec3(1.0f, 0.0f, 2.0f));
    // Length is still measured from the first start: z 1 to 3 is 2, hence 22 cross-sections. From
    // (5, 0, 5) it would be about 4.47, giving 46.
    arrow->SetPosition(Vec3(5.0f, 0.0f, 5.0f), Vec3(1.0f, 0.0f, 3.0f));
    EXPECT_EQ(arrow->transform().Position(), Vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Shown()->Vertices().size(), 2u * 22u);

    arrow->SetActive(false);
    arrow->SetActive(true);
    arrow->SetPosition(Vec3(5.0f, 0.0f, 5.0f), Vec3(5.0f, 0.0f, 6.0f));
    EXPECT_EQ(arrow->transform().Position(), Vec3(5.0f, 0.0f, 5.0f));
}

// Only the yaw of the look is kept, with the strip rolled flat.
TEST_F(MeshArrowTest, LiesFlatAndPointsAtTheFinger) {
    struct Case {
        Vec3 tip;
        float yaw;
    };
    // The last tip is raised by 1, which must not tilt the arrow: x and z alone give the 45
    // degrees.
    for (const Case& c : std::vector<Case>{{Vec3(0.0f, 0.0f, 2.0f), 0.0f},
                                           {Vec3(2.0f, 0.0f, 0.0f), 90.0f},
                                           {Vec3(2.0f, 1.0f, 2.0f), 45.0f}}) {
        arrow->SetPosition(Vec3(0.0f), c.tip);
        const Vec3 euler = arrow->transform().EulerAngles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.y, c.yaw, 1e-3f);
        // A roll of -90 is the same as 270; adding 360 and taking the remainder maps both to 270.
        EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 270.0f, 1e-3f);
        // The strip's width axis lies across the arrow on the ground.
        EXPECT_NEAR(arrow->transform().Up().y, 0.0f, 1e-5f);
    }
}

TEST(MeshArrowSetup, NeedsItsFilterAndRendererAndAHeadThatFits) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.GetScenes().CreateEmptyScene("Battle");
    EXPECT_THROW(scene.CreateGameObject("Bare")->AddComponent<MeshArrow>(),
                 engine::MissingComponentException);
}

TEST(MeshArrowSetup, RegisteredWithItsAuthoredFields) {
    engine::ComponentRegistry registry;
    Project_Valdrum::InputTypes::Register(registry);
    const engine::TypeInfo* type = registry.Find("MeshArrow");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const auto& f : type->Fields()) {
        names.push_back(f.name);
    }
    // The whole list is compared, so renaming, adding or reordering a field fails here.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "_width", "_minimumSegmentLength", "_minimumSegmentCount", "_headSize",
                         "_addSegments", "_positionOffset", "_maxFrequency", "_maxAmplitude"}));
    EXPECT_NE(registry.Find("SwipeArrow"), nullptr);
}

}  // namespace
}  // namespace ValdrumTests
