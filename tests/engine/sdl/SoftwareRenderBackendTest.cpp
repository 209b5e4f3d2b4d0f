/*
 * Small scenes are drawn by the software renderer into a surface in memory, and single pixels are
 * compared with the colours expected there. The shared fixture looks straight down on the ground,
 * with world x to the right and z up the screen, so a larger y is nearer the camera. PixelOf turns
 * a ground point into a pixel, PixelAt reads it, and Rgb builds the value to compare with. The
 * count of triangles drawn shows what was left out before drawing, which pixels alone could not
 * tell. Changes to a scene show only after the next DrawFrame.
 */
#include "engine/sdl/SoftwareRenderBackend.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shading.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/ui/Label.h"
#include "tests/support/Meshes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TopDownView.h"

namespace {

using engine::Color;
using valdrum_test::Meshes;

// Packs a colour as 0xRRGGBB, the form PixelAt returns, and drops alpha. Shade is applied before
// clamping and rounding: a red of 1 at shade 0.5 gives 127.5, rounded to 128, so 0x800000.
std::uint32_t Rgb(const Color& c, float shade = 1.0f) {
    const auto byte = [&](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v * shade, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

using SoftwareRenderBackendTest = valdrum_test::TopDownView;

TEST_F(SoftwareRenderBackendTest, AKnownSceneDrawsKnownPixels) {
    // The argument is half the side: the square reaches from -1 to 1, so 0.8 below lies inside it
    // and 1.3 outside.
    engine::Mesh small = Meshes::Square(1.0f);
    AddSquare("Red", small, {0, 0, 0}, red);
    engine::SoftwareRenderBackend backend(rt);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());

    ASSERT_NE(backend.Surface(), nullptr);
    EXPECT_EQ(backend.Surface()->w, 100);
    EXPECT_EQ(backend.Surface()->h, 200);
    const glm::ivec2 centre = PixelOf(0, 0);
    EXPECT_EQ(backend.PixelAt(centre.x, centre.y), Rgb(red, groundShade));
    const glm::ivec2 inside = PixelOf(0.8f, 0.8f);
    EXPECT_EQ(backend.PixelAt(inside.x, inside.y), Rgb(red, groundShade)) << "to the right, up";
    const glm::ivec2 outside = PixelOf(1.3f, 0);
    EXPECT_EQ(backend.PixelAt(outside.x, outside.y), Rgb(background));
    EXPECT_EQ(backend.PixelAt(2, 2), Rgb(background));
    EXPECT_EQ(backend.Drawer()->TrianglesDrawn(), 2u);
}

TEST_F(SoftwareRenderBackendTest, AHigherSortingOrderIsDrawnOverANearerRenderer) {
    engine::Mesh small = Meshes::Square(1.0f);
    engine::Mesh large = Meshes::Square(2.0f);
    AddSquare("Red", small, {0, 0, 0}, red, 0);
    AddSquare("Blue", large, {0, 1, 0}, blue, -1);  // nearer the camera, but an order below
    engine::SoftwareRenderBackend backend(rt);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    const glm::ivec2 centre = PixelOf(0, 0);
    EXPECT_EQ(backend.PixelAt(centre.x, centre.y), Rgb(red, groundShade));
    // At x = -1.5 the red square, which ends at -1, no longer covers the blue one, which ends at
    // -2. This proves that blue was drawn and only covered at the centre.
    const glm::ivec2 rim = PixelOf(-1.5f, 0);
    EXPECT_EQ(backend.PixelAt(rim.x, rim.y), Rgb(blue, groundShade));
}

TEST_F(SoftwareRenderBackendTest, WithinOneOrderTheNearerIsDrawnOverTheFarther) {
    engine::Mesh small = Meshes::Square(1.0f);
    engine::Mesh large = Meshes::Square(2.0f);
    AddSquare("Blue", large, {0, 1, 0}, blue);
    AddSquare("Red", small, {0, 0, 0}, red);  // added last, but farther
    engine::SoftwareRenderBackend backend(rt);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    // Both squares cover this point and share one sorting order, so only their distance from the
    // camera can decide.
    const glm::ivec2 centre = PixelOf(0, 0);
    EXPECT_EQ(backend.PixelAt(centre.x, centre.y), Rgb(blue, groundShade));
}

TEST_F(SoftwareRenderBackendTest, LayersOutsideTheCullingMaskAndInactiveObjectsAreNotDrawn) {
    engine::Mesh small = Meshes::Square(1.0f);
    AddSquare("Hidden", small, {0, 0, 0}, red)->gameObject().SetLayer(5);
    engine::Mesh other = Meshes::Square(0.5f);
    AddSquare("Off", other, {0, 0, 0}, blue)->gameObject().SetActive(false);
    // Leaves out layer 5 and with it the first square. The second never had its layer changed; it
    // is hidden by being inactive.
    camera->SetCullingMask(engine::LayerMask::Of(0));
    engine::SoftwareRenderBackend backend(rt);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    const glm::ivec2 centre = PixelOf(0, 0);
    EXPECT_EQ(backend.PixelAt(centre.x, centre.y), Rgb(background));
    // The background at the centre could also come from something painted over; a count of zero
    // shows that neither square reached the rasteriser.
    EXPECT_EQ(backend.Drawer()->TrianglesDrawn(), 0u);
}

TEST_F(SoftwareRenderBackendTest, TrianglesWhollyOffTheViewAreLeftOutAndOnesOnItsEdgeKept) {
    engine::Mesh square = Meshes::Square(1.0f);
    // At 20 pixels to a unit, the 100 x 200 view ends at x = 2.5 and z = 5. This square spans x
    // from 9 to 11 and the next z from 11 to 13, both wholly outside, while the edge square spans
    // 1.5 to 3.5 and adds the only two triangles.
    AddSquare("Right", square, {10, 0, 0}, red);
    AddSquare("Above", square, {0, 0, 12}, red);
    AddSquare("Edge", square, {2.5f, 0, 0}, blue);  // the view ends at x = 2.5
    engine::SoftwareRenderBackend backend(rt);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    EXPECT_EQ(backend.Drawer()->TrianglesDrawn(), 2u);
    const glm::ivec2 inside = PixelOf(2.0f, 0);
    EXPECT_EQ(backend.PixelAt(inside.x, inside.y), Rgb(blue, groundShade));
}

TEST_F(SoftwareRenderBackendTest, SeeThroughTrianglesBlendBetweenOpaqueOnesInOrder) {
    engine::Mesh large = Meshes::Square(2.0f);
    engine::Mesh middle = Meshes::Square(1.5f);
    engine::Mesh small = Meshes::Square(0.5f);
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    AddSquare("Blue", large, {0, 0, 0}, blue, 0);
    // All three squares lie at the same place, so their sorting orders alone set the sequence.
    // Drawing every see-through triangle after the opaque ones would put this glass over the green
    // square.
    AddSquare("Glass", middle, {0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.5f}, 1);
    AddSquare("Green", small, {0, 0, 0}, green, 2);
    engine::SoftwareRenderBackend backend(rt);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    const glm::ivec2 centre = PixelOf(0, 0);
    EXPECT_EQ(backend.PixelAt(centre.x, centre.y), Rgb(green, groundShade)) << "opaque on top";
    // Past the green square's edge at 0.5 and within the glass's at 1.5, so only glass over blue
    // is seen here.
    const glm::ivec2 glass = PixelOf(1.0f, 0);
    const std::uint32_t mixed = backend.PixelAt(glass.x, glass.y);
    // Only the presence of both colours is checked, not an exact blend.
    EXPECT_GT(mixed >> 16 & 0xFFu, 0u) << "red over";
    EXPECT_GT(mixed & 0xFFu, 0u) << "blue under";
    const glm::ivec2 rim = PixelOf(1.8f, 0);
    EXPECT_EQ(backend.PixelAt(rim.x, rim.y), Rgb(blue, groundShade));
}

TEST_F(SoftwareRenderBackendTest, ABendingMaterialMovesTheStripSideways) {
    // A strip along its local z, 0.2 wide across its local y: lying in the camera's view
    // plane it would be edge-on, so the object is turned to lay local y along world x.
    engine::Mesh strip = Meshes::Strip();
    engine::MeshRenderer* arrow = AddSquare("Arrow", strip, {0, 0, 0}, red);
    arrow->transform().SetEulerAngles({0, 0, -90});  // local y becomes world x
    engine::SoftwareRenderBackend backend(rt);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    const glm::ivec2 straight = PixelOf(0, 1.5f);
    // With the amplitude and frequency set below, the shift at z = 1.5 is 0.5 * sin(2.356), about
    // 0.354 units or 7 pixels. The strip is only 2 pixels wide to either side of its middle, so
    // the straight point is left uncovered.
    const glm::ivec2 bowed = PixelOf(0.5f * std::sin(1.5707964f * 1.5f), 1.5f);
    EXPECT_NE(backend.PixelAt(straight.x, straight.y), Rgb(background));

    // Set between two draws by the same backend, so the second frame must pick up the changed
    // material.
    arrow->GetMaterial().SetFloat("_Amplitude", 0.5f);
    arrow->GetMaterial().SetFloat("_Frequency", 1.5707964f);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    EXPECT_EQ(backend.PixelAt(straight.x, straight.y), Rgb(background)) << "moved away";
    EXPECT_NE(backend.PixelAt(bowed.x, bowed.y), Rgb(background)) << "to A sin(F z)";
}

// Culling back faces halves a closed mesh's triangles and leaves its picture as it was.
TEST_F(SoftwareRenderBackendTest, AMaterialThatCullsLeavesOutTheBackFacesOnly) {
    engine::Mesh cube = Meshes::Cube(1.0f);
    engine::MeshRenderer* box = AddSquare("Box", cube, {0, 0, 0}, red);
    // Turned about two axes so that three faces are seen at once. Unturned, only the top would
    // face the camera and two triangles would remain after culling.
    box->transform().SetEulerAngles({30.0f, 0.0f, 30.0f});
    engine::SoftwareRenderBackend backend(rt);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    // Six faces of two triangles each; without culling, the hidden ones are drawn too.
    EXPECT_EQ(backend.Drawer()->TrianglesDrawn(), 12u);
    std::vector<std::uint32_t> whole;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 100; ++x) {
            whole.push_back(backend.PixelAt(x, y));
        }
    }
    const glm::ivec2 centre = PixelOf(0, 0);
    EXPECT_NE(backend.PixelAt(centre.x, centre.y), Rgb(background));

    box->GetMaterial().SetFloat(engine::Shading::CULL, 1.0f);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    EXPECT_EQ(backend.Drawer()->TrianglesDrawn(), 6u) << "three faces face the camera";
    std::vector<std::uint32_t> culled;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 100; ++x) {
            culled.push_back(backend.PixelAt(x, y));
        }
    }
    // Each of the 20000 pixels must match, so the six triangles left out were hidden behind the
    // others. A reversed facing test would also leave six, but would show the inner sides of the
    // far faces.
    EXPECT_EQ(culled, whole);
}

TEST_F(SoftwareRenderBackendTest, APlayingParticleSystemShowsParticlesNearItsEmitter) {
    engine::GameObject* fx = scene.CreateGameObject("FX");
    auto* particles = fx->AddComponent<engine::ParticleSystem>();
    particles->Play();
    // The system has to be playing before time passes; this half second is what gives it particles
    // to show.
    rt.Frame(0.5f);
    engine::SoftwareRenderBackend backend(rt);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    int lit = 0;
    // A window of 60 x 60 pixels about the view's centre, 1.5 units to each side of the emitter.
    for (int y = 70; y < 130; ++y) {
        for (int x = 20; x < 80; ++x) {
            lit += backend.PixelAt(x, y) != Rgb(background) ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 0);
    // No time passes between this and the next draw, so Stop must remove the living particles at
    // once, not merely end the emission.
    particles->Stop();
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    EXPECT_EQ(backend.Drawer()->TrianglesDrawn(), 0u);
}

TEST_F(SoftwareRenderBackendTest, LabelsAreDrawnOverTheCameras) {
    rt.Service<engine::Resources>().SetRoot(VALDRUM_RESOURCES_DIR);
    // Replaces the fixture's narrow screen with one wide enough for the word, before the backend
    // is made.
    rt.GetInput().SetScreenSize({400, 200});
    engine::GameObject* ui = scene.CreateGameObject("UI");
    auto* label = ui->AddComponent<engine::Label>();
    label->SetText("VALDRUM");
    label->SetFontSize(400.0f);  // 62 pixels on a screen 200 high
    label->SetColor({1, 1, 1, 1});
    engine::SoftwareRenderBackend backend(rt);
    backend.DrawFrame(rt.Service<engine::RenderWorld>());
    int white = 0;
    for (int x = 0; x < 400; ++x) {
        // Row 100 is the middle of the screen and runs through the centred letters. Only pure
        // white is counted, so softened letter edges don't add to the number.
        white += backend.PixelAt(x, 100) == 0xFFFFFFu ? 1 : 0;
    }
    EXPECT_GT(white, 10);
    EXPECT_EQ(backend.PixelAt(2, 2), Rgb(background));
}

TEST_F(SoftwareRenderBackendTest, ACaptureIsThePictureOfTheWorldAsItStands) {
    engine::Mesh small = Meshes::Square(1.0f);
    AddSquare("Red", small, {0, 0, 0}, red);
    engine::SoftwareRenderBackend backend(rt);
    valdrum_test::TempFolder folder;
    auto& capture = rt.Service<engine::ScreenCapture>();
    capture.SetFolder(folder.Path());
    // The service belongs to the runtime, which outlives this local backend, so the pointer is
    // cleared again below before the backend is destroyed.
    capture.SetBackend(&backend);
    // Nothing has called DrawFrame yet, so the capture itself must draw the world.
    ASSERT_TRUE(capture.Capture("frame.png"));
    capture.SetBackend(nullptr);

    SDL_Surface* loaded = IMG_Load((folder.Path() / "frame.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 100);
    EXPECT_EQ(loaded->h, 200);
    // The loaded picture may have any pixel layout. Converted, each pixel is one 32-bit value with
    // red, green and blue in the order Rgb uses.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    const glm::ivec2 centre = PixelOf(0, 0);
    // The pitch is the length of a row in bytes and may include padding, so the row is found by
    // stepping bytes before the pointer is read as 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + centre.y * rgb->pitch;
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row)[centre.x] & 0xFFFFFFu,
              Rgb(red, groundShade));
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    // A picture that cannot be written is reported by the return value, and the absent folder is
    // not created for it.
    EXPECT_FALSE(backend.Capture(folder.Path() / "no-such-folder" / "frame.png"));
}

}  // namespace
