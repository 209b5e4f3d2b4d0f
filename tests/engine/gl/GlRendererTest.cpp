/*
 * Draws small scenes through the GL renderer into an off-screen target, reads the pixels back and
 * compares them with colours worked out on the processor. A test places its objects, calls Draw,
 * and then looks at single points through At or AtWorld, with Near allowing for rounding. Where a
 * picture can't tell, as with batching and uploads, the tests read the renderer's own counters. A
 * GL context has to exist before the renderer is made, so the fixture sets both up in that order.
 */
#include "engine/gl/GlRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/gl/EglContext.h"
#include "engine/gl/GlRenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shading.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/TexturePage.h"
#include "engine/ui/UiDrawList.h"
#include "tests/support/Meshes.h"
#include "tests/support/TopDownView.h"

namespace {

using engine::Color;
using valdrum_test::Meshes;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// Alpha is dropped. Shading comes before the clamp, so an over-bright channel stops at 255; a
// channel of 1 at shade 0.5 gives 127.5, which rounds away from zero to 128.
Rgb Of(const Color& c, float shade = 1.0f) {
    const auto byte = [&](float v) {
        return static_cast<int>(std::lround(std::clamp(v * shade, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// Within one step of 255 on each channel: the card rounds where the software renderer rounds,
// but not always the same way.
::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected) {
    if (std::abs(actual.r - expected.r) <= 1 && std::abs(actual.g - expected.g) <= 1 &&
        std::abs(actual.b - expected.b) <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

// Drawn through EGL without a display; skipped where no such context can be made.
class GlRendererTest : public valdrum_test::TopDownView {
  protected:
    void SetUp() override {
        std::string whyNot;
        context = engine::EglContext::Create(whyNot);
        if (!context) {
            GTEST_SKIP() << "no OpenGL ES 3 context without a display here: " << whyNot;
        }
        gl = engine::GlRenderer::Create(whyNot);
        ASSERT_TRUE(gl) << whyNot;
    }

    // The target is bound first, since both the drawing and the reading back work on what is
    // bound. ASSERT_TRUE ends this helper and not the calling test, which would go on with the old
    // picture.
    void Draw() {
        ASSERT_TRUE(target.Bind(size));
        gl->Draw(rt.Service<engine::RenderWorld>(), size, nullptr);
        engine::GlRenderer::ReadPixels(size, picture);
    }

    // Four bytes a pixel, row by row from the top: in a picture 100 wide, pixel (2, 1) starts at
    // byte (1 * 100 + 2) * 4 = 408. The point has to lie inside the picture.
    Rgb At(glm::ivec2 p) const {
        const std::uint8_t* px = &picture[(static_cast<std::size_t>(p.y) * size.x + p.x) * 4];
        return {px[0], px[1], px[2]};
    }
    // The pixel of a world point on the ground.
    Rgb AtWorld(float x, float z) const { return At(PixelOf(x, z)); }
    const engine::GlSceneDrawer& Drawn() const { return gl->Scene(); }

    // Declared ahead of the target and the renderer so that it is destroyed after them: GL objects
    // need a living context to be released.
    std::unique_ptr<engine::EglContext> context;
    engine::GlRenderTarget target;
    std::unique_ptr<engine::GlRenderer> gl;
    std::vector<std::uint8_t> picture;
    const glm::ivec2 size = SCREEN;
};

TEST_F(GlRendererTest, AKnownSceneDrawsKnownPixels) {
    // The size is half the side: the square reaches from -1 to 1, so 0.8 is inside and 1.3 is
    // outside.
    engine::Mesh small = Meshes::Square(1.0f);
    AddSquare("Red", small, {0, 0, 0}, red);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), Of(red, groundShade)));
    EXPECT_TRUE(Near(AtWorld(0.8f, 0.8f), Of(red, groundShade))) << "to the right, up";
    EXPECT_TRUE(Near(AtWorld(1.3f, 0), Of(background)));
    EXPECT_TRUE(Near(At({2, 2}), Of(background)));
    EXPECT_EQ(Drawn().TrianglesDrawn(), 2u);
}

TEST_F(GlRendererTest, AHigherOrderIsDrawnOverANearerRendererAndWithinAnOrderTheNearerWins) {
    engine::Mesh small = Meshes::Square(1.0f);
    engine::Mesh large = Meshes::Square(2.0f);
    engine::Mesh tiny = Meshes::Square(0.5f);
    AddSquare("Red", small, {0, 0, 0}, red, 0);
    AddSquare("Blue", large, {0, 1, 0}, blue, -1);        // nearer the camera, but an order below
    AddSquare("Far", tiny, {0, -1, 0}, {0, 1, 0, 1}, 0);  // added last, but farther than red
    Draw();
    // At the middle all three overlap. Blue is nearest, but its order of -1 is below the others;
    // red and green share order 0, where red at y 0 is nearer than green at y -1. At x -1.5 blue
    // alone is left.
    EXPECT_TRUE(Near(AtWorld(0, 0), Of(red, groundShade)));
    EXPECT_TRUE(Near(AtWorld(-1.5f, 0), Of(blue, groundShade)));
}

TEST_F(GlRendererTest, LayersOutsideTheCullingMaskAndInactiveObjectsAreNotDrawn) {
    engine::Mesh small = Meshes::Square(1.0f);
    AddSquare("Hidden", small, {0, 0, 0}, red)->gameObject().SetLayer(5);
    engine::Mesh other = Meshes::Square(0.5f);
    AddSquare("Off", other, {0, 0, 0}, blue)->gameObject().SetActive(false);
    camera->SetCullingMask(engine::LayerMask::Of(0));
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), Of(background)));
    EXPECT_EQ(Drawn().TrianglesDrawn(), 0u);
}

TEST_F(GlRendererTest, SeeThroughSubmeshesBlendBetweenOpaqueOnesInOrder) {
    engine::Mesh large = Meshes::Square(2.0f);
    engine::Mesh middle = Meshes::Square(1.5f);
    engine::Mesh small = Meshes::Square(0.5f);
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    AddSquare("Blue", large, {0, 0, 0}, blue, 0);
    AddSquare("Glass", middle, {0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.5f}, 1);
    AddSquare("Green", small, {0, 0, 0}, green, 2);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), Of(green, groundShade))) << "opaque on top";
    const Rgb mixed = AtWorld(1.0f, 0);
    // x 1 is inside the glass, which ends at 1.5, and outside green, which ends at 0.5. The shade
    // applies to both colours of the mix: at a shade of 0.8, red and blue would each come to 0.5 *
    // 0.8 * 255 = 102.
    EXPECT_TRUE(Near(mixed, {static_cast<int>(std::lround(0.5f * groundShade * 255)), 0,
                             static_cast<int>(std::lround(0.5f * groundShade * 255))}))
        << "half red over half blue";
    EXPECT_TRUE(Near(AtWorld(1.8f, 0), Of(blue, groundShade)));
}

TEST_F(GlRendererTest, ABendingMaterialMovesTheStripSideways) {
    engine::Mesh strip = Meshes::Strip();
    engine::MeshRenderer* arrow = AddSquare("Arrow", strip, {0, 0, 0}, red);
    arrow->transform().SetEulerAngles({0, 0, -90});  // local y becomes world x
    Draw();
    // The sideways shift expected at z 1.5: 0.5 * sin(2.356) is about 0.354. The strip must reach
    // less far than that from its middle line, or x 0 would still be covered after bending.
    const float bowed = 0.5f * std::sin(1.5707964f * 1.5f);
    EXPECT_FALSE(Near(AtWorld(0, 1.5f), Of(background)));

    arrow->GetMaterial().SetFloat(engine::Shading::BEND_AMPLITUDE, 0.5f);
    arrow->GetMaterial().SetFloat(engine::Shading::BEND_FREQUENCY, 1.5707964f);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 1.5f), Of(background))) << "moved away";
    EXPECT_FALSE(Near(AtWorld(bowed, 1.5f), Of(background))) << "to A sin(F z)";
}

// Culling keeps a closed mesh's picture as it was, and leaves out a face seen from behind.
TEST_F(GlRendererTest, AMaterialThatCullsLeavesOutTheBackFacesOnly) {
    engine::Mesh cube = Meshes::Cube(1.0f);
    engine::MeshRenderer* box = AddSquare("Box", cube, {0, 0, 0}, red);
    box->transform().SetEulerAngles({30.0f, 0.0f, 30.0f});
    Draw();
    const std::vector<std::uint8_t> whole = picture;
    EXPECT_FALSE(Near(AtWorld(0, 0), Of(background)));
    box->GetMaterial().SetFloat(engine::Shading::CULL, 1.0f);
    Draw();
    // Compared byte for byte, without tolerance, as the same renderer drew both. The front faces
    // of a closed mesh hide the back ones, so leaving those out may change nothing.
    EXPECT_EQ(picture, whole);

    // The ground square's corners run clockwise seen from below: from above it is a back face.
    box->gameObject().SetActive(false);
    engine::Mesh square = Meshes::Square(1.0f);
    engine::MeshRenderer* ground = AddSquare("Ground", square, {0, 0, 0}, blue);
    ground->GetMaterial().SetFloat(engine::Shading::CULL, 1.0f);
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), Of(background)));
    ground->transform().SetEulerAngles({180.0f, 0.0f, 0.0f});
    Draw();
    EXPECT_TRUE(Near(AtWorld(0, 0), Of(blue, groundShade))) << "turned over, its front is up";
}

// A pyramid whose four sides all end at the apex, and with its base more faces than corners:
// each side is still lit by its own normal.
TEST_F(GlRendererTest, EveryFaceIsLitByItsOwnNormal) {
    const std::vector<glm::vec3> corners = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    const glm::vec3 apex(0, 1, 0);
    std::vector<glm::vec3> vertices = corners;
    vertices.push_back(apex);
    std::vector<int> triangles;
    for (int i = 0; i < 4; ++i) {
        triangles.insert(triangles.end(), {i, (i + 1) % 4, 4});
    }
    // Two triangles for the base make six faces on five vertices, so one normal stored per vertex
    // could not serve them all.
    triangles.insert(triangles.end(), {0, 2, 1, 0, 3, 2});
    engine::Mesh pyramid;
    pyramid.SetVertices(vertices);
    pyramid.SetSubMeshCount(1);
    pyramid.SetTriangles(triangles, 0);
    AddSquare("Pyramid", pyramid, {0, 0, 0}, {1, 1, 1, 1});
    Draw();
    for (int i = 0; i < 4; ++i) {
        const glm::vec3& a = corners[i];
        const glm::vec3& b = corners[(i + 1) % 4];
        // For face 0 the cross product of (2, 0, 0) and (1, 1, 1) is (0, -2, 2), which points down
        // and is turned to (0, 2, -2). Its pixel is taken at the middle of that side, x 0 and z
        // -0.67.
        glm::vec3 normal = glm::cross(b - a, apex - a);
        normal = normal.y < 0.0f ? -normal : normal;  // the side seen from above
        const glm::vec3 middle = (a + b + apex) / 3.0f;
        EXPECT_TRUE(
            Near(AtWorld(middle.x, middle.z), Of({1, 1, 1, 1}, engine::Shading::Shade(normal))))
            << "face " << i;
    }
}

TEST_F(GlRendererTest, RenderersOfOneMeshAndMaterialAreOneCallWhateverTheirColours) {
    // Twenty to a row, 0.2 apart and 0.14 wide, so no square covers another. Number 0 sits at (-2,
    // -1) without red, number 1 at (-1.8, -1) with it, and both colours must survive the shared
    // call.
    engine::Mesh square = Meshes::Square(0.07f);
    for (int i = 0; i < 200; ++i) {
        AddSquare(
            "Unit", square,
            {static_cast<float>(i % 20) * 0.2f - 2.0f, 0, static_cast<float>(i / 20) * 0.2f - 1.0f},
            {static_cast<float>(i % 2), 0, 1, 1});
    }
    Draw();
    EXPECT_EQ(Drawn().InstancesDrawn(), 200u);
    EXPECT_EQ(Drawn().CallsDrawn(), 1u);
    EXPECT_TRUE(Near(AtWorld(-2.0f, -1.0f), Of({0, 0, 1, 1}, groundShade)));
    EXPECT_TRUE(Near(AtWorld(-1.8f, -1.0f), Of({1, 0, 1, 1}, groundShade)));
}

// Ground, roads and points go to the card once; a mesh that changes, or another mesh where a
// destroyed one was, goes again.
TEST_F(GlRendererTest, AMeshIsUploadedOnceAndAgainOnlyWhenItChanges) {
    // An optional keeps its value in place, so a mesh destroyed and made again gets the same
    // address. The address alone must not be taken as proof that the uploaded copy still holds.
    std::optional<engine::Mesh> mesh;
    mesh.emplace(Meshes::Square(0.5f));
    engine::MeshRenderer* renderer = AddSquare("Changing", *mesh, {0, 0, 0}, red);
    Draw();
    Draw();
    EXPECT_EQ(Drawn().Meshes().Uploads(), 1u);
    EXPECT_TRUE(Near(AtWorld(0.8f, 0), Of(background)));

    mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    Draw();
    EXPECT_EQ(Drawn().Meshes().Uploads(), 2u);
    EXPECT_TRUE(Near(AtWorld(0.8f, 0), Of(red, groundShade)));

    const engine::Mesh* before = &*mesh;
    mesh.reset();
    mesh.emplace(Meshes::Square(0.25f));
    ASSERT_EQ(&*mesh, before) << "the new mesh where the old one was";
    renderer->gameObject().GetComponent<engine::MeshFilter>()->SetMesh(&*mesh);
    Draw();
    EXPECT_EQ(Drawn().Meshes().Uploads(), 3u);
    EXPECT_TRUE(Near(AtWorld(0.8f, 0), Of(background)));
    EXPECT_TRUE(Near(AtWorld(0, 0), Of(red, groundShade)));
}

TEST_F(GlRendererTest, MeshesGoneOrUndrawnAreLetGo) {
    auto mesh = std::make_unique<engine::Mesh>(Meshes::Square(0.5f));
    engine::MeshRenderer* renderer = AddSquare("Short-lived", *mesh, {0, 0, 0}, red);
    Draw();
    EXPECT_EQ(Drawn().Meshes().Size(), 1u);
    renderer->gameObject().GetComponent<engine::MeshFilter>()->SetMesh(nullptr);
    mesh.reset();
    Draw();
    EXPECT_EQ(Drawn().Meshes().Size(), 0u);

    engine::Mesh kept = Meshes::Square(0.5f);
    renderer->gameObject().GetComponent<engine::MeshFilter>()->SetMesh(&kept);
    Draw();
    renderer->gameObject().SetActive(false);
    // The bound is inclusive, which makes KEEP_FRAMES + 1 draws without the mesh. The mesh is
    // still alive here, so it is dropped for not being used.
    for (std::uint64_t i = 0; i <= engine::GlMeshCache::KEEP_FRAMES; ++i) {
        Draw();
    }
    EXPECT_EQ(Drawn().Meshes().Size(), 0u);
}

TEST_F(GlRendererTest, CamerasDrawByDepthEachInItsViewport) {
    engine::Mesh square = Meshes::Square(3.0f);
    AddSquare("Red", square, {0, 0, 0}, red);
    engine::GameObject* eye = scene.CreateGameObject("Top");
    eye->GetTransform().SetPosition({0, 10, 0});
    eye->GetTransform().SetEulerAngles({90, 0, 0});
    auto* top = eye->AddComponent<engine::Camera>();
    top->SetOrthographic(true);
    top->SetViewport({0.0f, 0.0f, 1.0f, 0.25f});  // the top quarter of the screen
    top->SetDepth(1.0f);
    top->SetBackgroundColor({0, 1, 0, 1});
    // The red square is not on this layer, so the top camera shows its background alone. Its
    // higher depth draws it later, over the first camera's picture but within its own viewport.
    top->SetCullingMask(engine::LayerMask::Of(3));
    Draw();
    EXPECT_TRUE(Near(At({50, 10}), {0, 255, 0})) << "the top camera's background";
    EXPECT_TRUE(Near(At({50, 100}), Of(red, groundShade))) << "the first camera below it";
}

TEST_F(GlRendererTest, ASpriteIsARectangleOfItsSizeTintedByItsMaterial) {
    engine::GameObject* go = scene.CreateGameObject("Sprite");
    go->GetTransform().SetEulerAngles({90, 0, 0});  // its x-y plane on the ground
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetSize({2.0f, 1.0f});
    sprite->SetColor({1, 1, 0, 1});
    engine::Material tint;
    // Colour and tint are multiplied channel by channel: (1, 1, 0) by (1, 0, 1) leaves pure red.
    tint.SetColor({1, 0, 1, 1});
    sprite->SetMaterials({tint});
    Draw();
    EXPECT_TRUE(Near(AtWorld(0.9f, 0), Of(red, groundShade)));
    EXPECT_TRUE(Near(AtWorld(0, 0.4f), Of(red, groundShade)));
    EXPECT_TRUE(Near(AtWorld(0, 0.6f), Of(background)));
    EXPECT_TRUE(Near(AtWorld(1.1f, 0), Of(background)));
}

TEST_F(GlRendererTest, APlayingParticleSystemShowsParticlesNearItsEmitter) {
    engine::GameObject* fx = scene.CreateGameObject("FX");
    auto* particles = fx->AddComponent<engine::ParticleSystem>();
    particles->Play();
    rt.Frame(0.5f);
    Draw();
    // The test does not rely on where single particles fly: it counts the pixels that differ from
    // the background in a window of 60 by 60, and one is enough.
    int lit = 0;
    for (int y = 70; y < 130; ++y) {
        for (int x = 20; x < 80; ++x) {
            lit += Near(At({x, y}), Of(background)) ? 0 : 1;
        }
    }
    EXPECT_GT(lit, 0);
    particles->Stop();
    Draw();
    EXPECT_EQ(Drawn().InstancesDrawn(), 0u);
}

TEST_F(GlRendererTest, TheInterfaceIsOneBatchOverTheCamerasAndItsPagesGoUpWhenTheyChange) {
    // Two pages: an opaque white texel and a see-through one; a red one.
    engine::TexturePage white(7, 2, 1, {255, 255, 255, 255, 255, 255, 255, 0});
    engine::TexturePage reds(8, 1, 1, {255, 0, 0, 255});
    engine::UiDrawList list;
    list.AddPage(white);
    list.AddPage(reds);
    // Quads are 20 pixels square. On page 7, u from 0 to 0.5 picks the opaque texel and 0.5 to 1
    // the see-through one.
    const auto quad = [&](glm::vec2 min, float u0, float u1, std::uint32_t page) {
        engine::UiQuad& q = list.AddQuad();
        q.min = min;
        q.max = min + glm::vec2(20, 20);
        q.uvMin = {u0, 0.0f};
        q.uvMax = {u1, 1.0f};
        q.color[0] = page == 7 ? 0 : 255;  // the white one tinted cyan
        q.page = page;
    };
    quad({10, 10}, 0.0f, 0.5f, 7);
    quad({40, 10}, 0.5f, 1.0f, 7);
    quad({10, 40}, 0.0f, 1.0f, 8);
    quad({15, 15}, 0.0f, 0.5f, 7);  // back to the first page, over the others
    ASSERT_TRUE(target.Bind(size));
    gl->Draw(rt.Service<engine::RenderWorld>(), size, &list);
    gl->Draw(rt.Service<engine::RenderWorld>(), size, &list);
    engine::GlRenderer::ReadPixels(size, picture);
    EXPECT_TRUE(Near(At({20, 20}), {0, 255, 255})) << "near the top: y runs down";
    EXPECT_TRUE(Near(At({50, 20}), Of(background))) << "see-through";
    EXPECT_TRUE(Near(At({20, 50}), {255, 0, 0}));
    EXPECT_EQ(gl->Pages().Uploads(), 2u) << "each page once";
    // The pages come as 7, 7, 8, 7, which makes three runs; grouping all of page 7 together would
    // change what is drawn over what. Two draws were made by now, so this count is for the latest
    // one, while the uploads add up.
    EXPECT_EQ(gl->Overlay().CallsDrawn(), 3u) << "a call a run of one page";

    // Byte 7 is the alpha of the second texel. Touch reports the change, and the uploads going
    // from 2 to 3 show that the red page was not sent again.
    white.PixelsToWrite()[7] = 255;
    white.Touch();
    gl->Draw(rt.Service<engine::RenderWorld>(), size, &list);
    engine::GlRenderer::ReadPixels(size, picture);
    EXPECT_TRUE(Near(At({50, 20}), {0, 255, 255}));
    EXPECT_EQ(gl->Pages().Uploads(), 3u);
}

}  // namespace
