// World sprites drawn by either renderer: the picture of their atlas, tinted, lying where their
// object puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shading.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/EglRenderBackend.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/SoftwareRenderBackend.h"
#include "engine/ui/UiWorld.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestAtlas.h"

namespace {

using engine::Color;

// The test atlas, and a screen 100 x 200 seen from straight above by an orthographic camera:
// world x runs right, world z up the screen, 20 pixels to a unit; drawn by the renderer named.
class SpriteDrawingTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "gl") {
            std::string whyNot;
            gl = engine::EglRenderBackend::Create(rt, whyNot);
            if (!gl) {
                GTEST_SKIP() << "no OpenGL ES 3 context without a display here: " << whyNot;
            }
        }
        engine::UiWorld::RegisterTypes(rt.Service<engine::ComponentRegistry>());
        valdrum_test::WriteTestAtlas(folder.Path());
        rt.Service<engine::Resources>().SetRoot(folder.Path());
        rt.GetLog().SetCapture(true);
        rt.GetInput().SetScreenSize({100, 200});
        engine::GameObject* eye = scene.CreateGameObject("Camera");
        eye->GetTransform().SetPosition({0, 10, 0});
        eye->GetTransform().SetEulerAngles({90, 0, 0});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetBackgroundColor(background);
    }

    // A 2 x 2 sprite lying on the ground at the origin, turned as the ground markers are.
    engine::SpriteRenderer* LayDown(const std::string& sprite, Color tint = {}) {
        engine::GameObject* go = scene.CreateGameObject(sprite);
        go->GetTransform().SetEulerAngles({90, 0, 0});
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetAtlas("Sprites/Test");
        renderer->SetSize({2, 2});
        renderer->SetColor(tint);
        return renderer;
    }

    // The colour drawn at a point of the ground.
    std::uint32_t At(float x, float z) {
        const int column = static_cast<int>(50 + x * 20);
        const int row = static_cast<int>(100 - z * 20);
        return gl ? gl->PixelAt(column, row) : software.PixelAt(column, row);
    }
    void Draw() {
        const auto& world = rt.Service<engine::RenderWorld>();
        gl ? gl->DrawFrame(world) : software.DrawFrame(world);
    }

    static void ExpectNear(std::uint32_t actual, std::uint32_t expected) {
        for (const int shift : {16, 8, 0}) {
            const int a = static_cast<int>(actual >> shift & 0xFF);
            const int e = static_cast<int>(expected >> shift & 0xFF);
            EXPECT_LE(std::abs(a - e), 2) << std::hex << actual << " for " << expected;
        }
    }

    valdrum_test::TempFolder folder;
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    engine::SoftwareRenderBackend software{rt};
    std::unique_ptr<engine::EglRenderBackend> gl;
    const Color background{0.2f, 0.4f, 0.6f, 1.0f};
    const std::uint32_t backgroundRgb = 0x336699;
};

TEST_P(SpriteDrawingTest, ASpriteShowsItsPictureTintedWithItsTopAwayFromTheViewer) {
    engine::SpriteRenderer* sprite = LayDown("quarters", {0.5f, 1.0f, 1.0f, 1.0f});
    Draw();
    ExpectNear(At(-0.5f, 0.5f), 0x800000);  // the red quarter at half strength
    ExpectNear(At(0.5f, 0.5f), 0x00FF00);
    ExpectNear(At(-0.5f, -0.5f), 0x0000FF);
    ExpectNear(At(0.5f, -0.5f), backgroundRgb);  // a clear texel shows what is under it
    ExpectNear(At(1.5f, 0.0f), backgroundRgb);
    if (!gl) {
        EXPECT_GT(software.Drawer()->TrianglesDrawn(), 2u) << "laid out on a grid of cells";
    }

    sprite->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    Draw();
    ExpectNear(At(-0.5f, 0.5f), 0x99334C);  // red over the background, half and half
}

// SDL's rasteriser reads texture coordinates as whole texels: the last column and row of each
// cell of the sprite's grid would go missing.
TEST_P(SpriteDrawingTest, EveryTexelOfThePictureShows) {
    LayDown("checker");
    Draw();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE("texel " + std::to_string(x) + ", " + std::to_string(y));
            // The texel's centre: 0.25 units a texel, from the picture's top-left corner.
            ExpectNear(At(-1.0f + (x + 0.5f) * 0.25f, 1.0f - (y + 0.5f) * 0.25f),
                       (x + y) % 2 == 1 ? 0xFFFFFF : 0x000000);
        }
    }
}

TEST_P(SpriteDrawingTest, ASpriteTheAtlasLacksDrawsNothingAndOneWithoutANameIsFilled) {
    LayDown("missing");
    Draw();
    Draw();
    ExpectNear(At(0.0f, 0.0f), backgroundRgb);
    ASSERT_EQ(rt.GetLog().Captured().size(), 1u) << "reported once";
    EXPECT_NE(rt.GetLog().Captured()[0].find("'missing'"), std::string::npos);

    const Color tint{1.0f, 0.0f, 0.0f, 1.0f};
    LayDown("", tint);
    Draw();
    const float shade = engine::Shading::Shade({0, 1, 0});
    ExpectNear(At(0.5f, 0.5f), static_cast<std::uint32_t>(std::lround(255 * shade)) << 16);
}

INSTANTIATE_TEST_SUITE_P(Renderers, SpriteDrawingTest, ::testing::Values("software", "gl"),
                         [](const auto& info) { return info.param; });

}  // namespace
