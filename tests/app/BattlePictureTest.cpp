// The battle as a player sees it, drawn headless: the battle scene after the unit choice,
// captured by the software renderer.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/SoftwareRenderBackend.h"
#include "game/Game.h"
#include "tests/support/TempFolder.h"

namespace {

// Distance between two colours 0xRRGGBB, the largest of the three channels.
int Difference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    // The shifts pick blue, green and red in turn. The channels are cast to int so that a
    // difference can be negative before abs: 0x102030 against 0x122A30 gives 0, 10 and 2, so 10.
    for (int shift : {0, 8, 16}) {
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                       static_cast<int>((b >> shift) & 0xFF)));
    }
    return most;
}

std::uint32_t Rgb(float r, float g, float b, float shade) {
    const auto byte = [&](float v) {
        // Shade is applied before clamping and rounding: 0.8 at a shade of 0.5 gives 0.4 * 255 =
        // 102.
        return static_cast<std::uint32_t>(std::lround(std::clamp(v * shade, 0.0f, 1.0f) * 255.0f));
    };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

TEST(BattlePicture, TheBattlefieldShowsItsGroundRoadsAndPoints) {
    engine::Runtime runtime;
    // Seeded before Setup, so that whatever is drawn from this generator there or later repeats
    // from run to run.
    runtime.GetRandom().Seed(3);
    Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
    engine::HeadlessBackend backend(runtime, 1.0 / 60.0, {720, 1280});
    engine::SoftwareRenderBackend pictures(runtime);
    valdrum_test::TempFolder folder;
    auto& capture = runtime.Service<engine::ScreenCapture>();
    capture.SetFolder(folder.Path());
    capture.SetBackend(&pictures);

    runtime.GetScenes().SetBuildList(Project_Valdrum::Game::BuildList());
    runtime.GetScenes().LoadSceneNow("Battle");
    engine::ScriptRunner runner(backend);
    Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
    // Chooses a unit and lets one second pass, so that the capture shows the battle and not the
    // choice.
    runner.Run(nlohmann::json::parse(R"([{"select_unit": "ROAD"}, {"seconds": 1}])"), "test");
    ASSERT_TRUE(capture.Capture("battle.png"));
    // The renderer is declared after the runtime and so destroyed before it; detaching it leaves
    // the service no pointer to a dead object. Its pixels are still read below.
    capture.SetBackend(nullptr);

    const auto& cameras = runtime.Service<engine::RenderWorld>().Cameras();
    // An assertion that stops the test, since front() on an empty list is undefined.
    ASSERT_EQ(cameras.size(), 1u) << "the battle camera";
    const engine::Camera& camera = *cameras.front();
    // The shade of a surface facing straight up, by which the expected ground colours are
    // multiplied.
    const float ground = engine::SceneDrawer::Shade({0, 1, 0});
    // Projects a world point through the battle camera and reads the pixel it falls on.
    const auto at = [&](glm::vec3 world) {
        const glm::vec3 p = camera.WorldToScreenPoint(world);
        return pictures.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Highlands: the road from the home castle north to the south gate runs along x = 0.
    EXPECT_LT(Difference(at({0, 0, -2.4f}), Rgb(0.8f, 0.7f, 0.5f, ground)), 3) << "a road";
    const std::uint32_t field = at({1.0f, 0, -1.2f});
    // The meadow has two greens and either may lie at this point; the tolerance leaves room for
    // rounding.
    EXPECT_TRUE(Difference(field, Rgb(0.37f, 0.56f, 0.29f, ground)) < 3 ||
                Difference(field, Rgb(0.4f, 0.6f, 0.31f, ground)) < 3)
        << "the meadow, not " << std::hex << field;
    // Something stands at every point: not the ground's green.
    for (const glm::vec3 point : {glm::vec3(0, 0.3f, -3.7f), glm::vec3(0, 0.3f, 3.7f),
                                  glm::vec3(0, 0.3f, -1.2f), glm::vec3(-2.0f, 0.05f, 0)}) {
        const std::uint32_t seen = at(point);
        // One green is enough here: at full shade the two differ by 10 at most (143 against 153 in
        // the green channel), so a threshold of 20 rules out both.
        EXPECT_GT(Difference(seen, Rgb(0.37f, 0.56f, 0.29f, ground)), 20)
            << point.x << ", " << point.z << ": " << std::hex << seen;
    }
    // Reads the saved file back, to show that it is a loadable image of the size given to the
    // headless backend.
    SDL_Surface* png = IMG_Load((folder.Path() / "battle.png").c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 720);
    EXPECT_EQ(png->h, 1280);
    SDL_FreeSurface(png);
}

}  // namespace
