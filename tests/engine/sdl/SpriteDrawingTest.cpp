// World sprites drawn by the software renderer: the picture of their atlas, tinted, lying where
// their object puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Shading.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PngFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/SoftwareRenderBackend.h"
#include "engine/ui/UiWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;

// An 8 x 8 picture in four quarters: red top left, green top right, blue bottom left, and a
// clear bottom right.
void WriteQuarters(const std::filesystem::path& file) {
    engine::PngFile::Picture picture{8, 8, std::vector<std::uint8_t>(8 * 8 * 4)};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = &picture.rgba[(y * 8 + x) * 4];
            const bool top = y < 4;
            const bool left = x < 4;
            p[0] = top && left ? 255 : 0;
            p[1] = top && !left ? 255 : 0;
            p[2] = !top && left ? 255 : 0;
            p[3] = top || left ? 255 : 0;
        }
    }
    std::string error;
    ASSERT_TRUE(engine::PngFile::Write(file, picture, error)) << error;
}

// The atlas "Sprites/Test" with the quarters as "quarters", and a screen 100 x 200 seen from
// straight above by an orthographic camera: world x runs right, world z up the screen, 20
// pixels to a unit.
class SpriteDrawingTest : public ::testing::Test {
  protected:
    SpriteDrawingTest() {
        engine::UiWorld::RegisterTypes(rt.Service<engine::ComponentRegistry>());
        std::filesystem::create_directories(folder / "Sprites");
        WriteQuarters(folder / "Sprites/Test.png");
        valdrum_test::TempFolder::Write(folder / "Sprites/Test.json", R"({"type": "SpriteAtlas",
            "fields": {"texture": "Test.png",
              "sprites": [{"name": "quarters", "rect": [0, 0, 8, 8]}]}})");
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
        return backend.PixelAt(static_cast<int>(50 + x * 20), static_cast<int>(100 - z * 20));
    }
    void Draw() { backend.DrawFrame(rt.Service<engine::RenderWorld>()); }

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
    engine::SoftwareRenderBackend backend{rt};
    const Color background{0.2f, 0.4f, 0.6f, 1.0f};
    const std::uint32_t backgroundRgb = 0x336699;
};

TEST_F(SpriteDrawingTest, ASpriteShowsItsPictureTintedWithItsTopAwayFromTheViewer) {
    engine::SpriteRenderer* sprite = LayDown("quarters", {0.5f, 1.0f, 1.0f, 1.0f});
    Draw();
    ExpectNear(At(-0.5f, 0.5f), 0x800000);  // the red quarter at half strength
    ExpectNear(At(0.5f, 0.5f), 0x00FF00);
    ExpectNear(At(-0.5f, -0.5f), 0x0000FF);
    ExpectNear(At(0.5f, -0.5f), backgroundRgb);  // a clear texel shows what is under it
    ExpectNear(At(1.5f, 0.0f), backgroundRgb);
    EXPECT_GT(backend.Drawer()->TrianglesDrawn(), 2u) << "laid out on a grid of cells";

    sprite->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    Draw();
    ExpectNear(At(-0.5f, 0.5f), 0x99334C);  // red over the background, half and half
}

TEST_F(SpriteDrawingTest, ASpriteTheAtlasLacksDrawsNothingAndOneWithoutANameIsFilled) {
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

}  // namespace
