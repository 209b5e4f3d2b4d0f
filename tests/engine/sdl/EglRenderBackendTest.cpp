/*
 * Draws one world with the OpenGL ES renderer and with the software renderer and compares the
 * pictures, then checks screen capture and the choice of renderer. The GL tests need a context
 * without a display; where none can be made they are skipped, with the reason given. The interface
 * test lets both renderers draw the same labels and sprites and allows a few pixels to differ. The
 * capture test reads the written PNG back and compares it with the frame. The last test runs with
 * or without GL and accepts the log line that fits the outcome.
 */
#include "engine/sdl/EglRenderBackend.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/OffscreenRenderBackend.h"
#include "engine/sdl/SoftwareRenderBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiWorld.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempFolder.h"

namespace {

class EglRenderBackendTest : public ::testing::Test {
  protected:
    // The screen size is set before the backend is created, and the pixel positions in the tests
    // rely on 400 by 200. A skip here also keeps the test body from running, so the bodies can use
    // gl without a null check.
    void SetUp() override {
        rt.GetInput().SetScreenSize({400, 200});
        std::string whyNot;
        gl = engine::EglRenderBackend::Create(rt, whyNot);
        if (!gl) {
            GTEST_SKIP() << "no OpenGL ES 3 context without a display here: " << whyNot;
        }
        engine::GameObject* eye = scene.CreateGameObject("Camera");
        eye->GetTransform().SetPosition({0, 10, 0});
        // Pitched by 90 degrees from ten units up, the camera looks straight down on the ground
        // plane.
        eye->GetTransform().SetEulerAngles({90, 0, 0});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1.0f});
    }

    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    // Declared after rt and so destroyed before it, which matters because the backend was created
    // from that runtime.
    std::unique_ptr<engine::EglRenderBackend> gl;
};

// The interface's draw list, a page of glyphs and the sprite atlas, drawn as the software
// renderer draws it.
TEST_F(EglRenderBackendTest, TheInterfaceLooksAsTheSoftwareRendererDrawsIt) {
    engine::UiWorld::RegisterTypes(rt.Service<engine::ComponentRegistry>());
    rt.Service<engine::Resources>().SetRoot(VALDRUM_RESOURCES_DIR);
    const char* sprites[] = {"plate", "icon_scout", "bar_fill"};
    for (int i = 0; i < 3; ++i) {
        auto* sprite = scene.CreateGameObject("UI")->AddComponent<engine::Sprite>();
        sprite->SetSpriteName(sprites[i]);
        // Spreads the three sprites over the width at 0.2, 0.5 and 0.8.
        sprite->SetAnchor({0.2f + 0.3f * static_cast<float>(i), 0.75f});
        // The alpha of 0.8 brings blending with the background into the comparison.
        sprite->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    }
    const std::pair<glm::vec2, glm::vec2> places[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{0.1f, 0.9f}, {0.0f, 1.0f}}, {{0.97f, 0.03f}, {1, 0}}};
    for (const auto& [anchor, pivot] : places) {
        engine::GameObject* ui = scene.CreateGameObject("UI");
        auto* label = ui->AddComponent<engine::Label>();
        label->SetText("Valdrum 1 2 3");
        // The size follows the anchor, giving 200, 160 and 247 for the three places, so glyphs are
        // compared at several scales.
        label->SetFontSize(150.0f + 100.0f * anchor.x);
        label->SetColor({1.0f, 0.8f, 0.2f, 0.9f});
        label->SetAnchor(anchor);
        label->SetPivot(pivot);
    }
    engine::SoftwareRenderBackend software(rt);
    software.DrawFrame(rt.Service<engine::RenderWorld>());
    gl->DrawFrame(rt.Service<engine::RenderWorld>());
    // Counts pixels on the middle row that differ from a corner pixel taken as background. Without
    // this, two empty pictures would agree and the test would pass.
    int inked = 0;
    for (int x = 0; x < 400; ++x) {
        inked += gl->PixelAt(x, 100) != software.PixelAt(2, 2) ? 1 : 0;
    }
    EXPECT_GT(inked, 20) << "the middle label is there";
    // A pixel in a thousand, at the edges of the sprites, is sampled a little otherwise.
    EXPECT_LE(valdrum_test::DifferingPixels(software, *gl, {400, 200}, 8), 80);
    // Six interface objects end up in two draw calls, so the labels must share one call and the
    // sprites the other.
    EXPECT_EQ(gl->Renderer().Overlay().CallsDrawn(), 2u) << "glyphs, then sprites";
}

TEST_F(EglRenderBackendTest, ACaptureIsAPngOfTheWorldAsItStands) {
    engine::Mesh square;
    // Lies flat at height 0 around the origin, so the camera above sees it in the middle of the
    // picture.
    square.SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    square.SetSubMeshCount(1);
    square.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    engine::GameObject* go = scene.CreateGameObject("Square");
    go->AddComponent<engine::MeshFilter>()->SetMesh(&square);
    go->AddComponent<engine::MeshRenderer>()->SetMaterials({engine::Material()});

    valdrum_test::TempFolder folder;
    auto& capture = rt.Service<engine::ScreenCapture>();
    capture.SetFolder(folder.Path());
    capture.SetBackend(gl.get());
    ASSERT_TRUE(capture.Capture("frame.png"));
    // The service was given a plain pointer to gl, which the fixture destroys before the runtime,
    // so it is taken back here.
    capture.SetBackend(nullptr);
    SDL_Surface* loaded = IMG_Load((folder.Path() / "frame.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 400);
    EXPECT_EQ(loaded->h, 200);
    // A loaded PNG may have another pixel layout; converting it fixes the order to alpha, red,
    // green, blue in 32 bits.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto pixel = [&](int x, int y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before it
        // is read as 32-bit pixels.
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    };
    // The full alpha byte is added to the drawn pixel, since the file must be opaque.
    EXPECT_EQ(pixel(200, 100), 0xFF000000u | gl->PixelAt(200, 100)) << "opaque, as drawn";
    EXPECT_NE(pixel(200, 100), pixel(2, 2)) << "the square over the background";
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    // The folder does not exist, so the file cannot be written, and Capture reports that by
    // returning false.
    EXPECT_FALSE(gl->Capture(folder.Path() / "no-such-folder" / "frame.png"));
}

TEST(OffscreenRenderBackend, TheRendererIsChosenAtTheFirstPictureAndSaidInOneLine) {
    engine::Runtime rt;
    rt.GetLog().SetCapture(true);
    rt.GetInput().SetScreenSize({64, 64});
    engine::OffscreenRenderBackend software(rt, engine::RendererKind::Software);
    // Constructing the backend must stay silent, because the renderer is only started when the
    // first picture is drawn.
    EXPECT_TRUE(rt.GetLog().Captured().empty()) << "nothing drawn, nothing started";
    EXPECT_EQ(software.Kind(), engine::RendererKind::Software);
    software.DrawFrame(rt.Service<engine::RenderWorld>());
    ASSERT_EQ(rt.GetLog().Captured().size(), 1u);
    EXPECT_EQ(rt.GetLog().Captured()[0], "renderer: software");

    rt.GetLog().ClearCaptured();
    engine::OffscreenRenderBackend wanted(rt, engine::RendererKind::Gl);
    wanted.DrawFrame(rt.Service<engine::RenderWorld>());
    // The second picture must not log again; the count of one below depends on it.
    wanted.DrawFrame(rt.Service<engine::RenderWorld>());
    ASSERT_EQ(rt.GetLog().Captured().size(), 1u);
    const std::string& line = rt.GetLog().Captured()[0];
    // Kind tells which renderer really runs, not which was asked for, so either outcome is valid
    // on a given machine. rfind with position 0 matches only at the start of the line, which
    // leaves the text in the brackets open.
    if (wanted.Kind() == engine::RendererKind::Gl) {
        EXPECT_EQ(line.rfind("renderer: gl (", 0), 0u) << line;
    } else {
        EXPECT_EQ(line.rfind("renderer: software (no GL: ", 0), 0u) << line;
    }
}

}  // namespace
