// The shipped battle drawn by both renderers, the GPU one through EGL without a display and the
// software one: the same picture, the drag arrow while the finger moves and the marching groups
// after, and the markers on the ground.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/EglRenderBackend.h"
#include "engine/sdl/SoftwareRenderBackend.h"
#include "game/Game.h"
#include "game/battlefield/ControlPoint.h"
#include "game/presentation/BattleProjectorsPool.h"
#include "game/presentation/ProjectorsController.h"
#include "tests/support/Pictures.h"

namespace {

class RenderersScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime.GetRandom().Seed(11);
        Project_Valdrum::Game::Setup(runtime, VALDRUM_RESOURCES_DIR);
        std::string whyNot;
        gl = engine::EglRenderBackend::Create(runtime, whyNot);
        if (!gl) {
            GTEST_SKIP() << "no OpenGL ES 3 context without a display here: " << whyNot;
        }
        runtime.GetScenes().LoadSceneNow(0);
        Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
    }

    void Play(const std::string& steps) { runner.Run(nlohmann::json::parse(steps), "both.json"); }

    // Pixels drawn otherwise by the two renderers, out of a hundred, an edge a pixel away from
    // where the other renderer puts it still being the same edge; the GL picture is drawn again
    // unless told not to.
    double PercentDiffering(bool drawGl = true) {
        const auto& world = runtime.Service<engine::RenderWorld>();
        software.DrawFrame(world);
        if (drawGl) {
            gl->DrawFrame(world);
        }
        const glm::ivec2 size = runtime.GetInput().ScreenSize();
        return 100.0 * valdrum_test::DifferingPixels(software, *gl, size, 8, 1) / (size.x * size.y);
    }

    engine::Runtime runtime;
    engine::SoftwareRenderBackend software{runtime};
    std::unique_ptr<engine::EglRenderBackend> gl;
    engine::HeadlessBackend backend{runtime, 1.0 / 60.0, {720, 1280}};
    engine::ScriptRunner runner{backend};
};

// The markers are pictures of the overlay's atlas lying on the ground: the rings of a selected
// castle, of the points it may send to and of the one under the finger, and a tower's range (the
// Meadow has no tower: the game's range marker is laid round the Market as it is round a tower).
TEST_F(RenderersScenario, BothRenderersDrawTheSameMarkers) {
    Play(R"([{"select_unit": "ROAD"}, {"tap": "HomeCastle"}, {"hold": "HomeCastle"},
             {"hold": "Mill"}])");
    engine::Scene& scene = *runtime.GetScenes().ActiveScene();
    for (auto* point : scene.FindObjectsOfType<Project_Valdrum::ControlPoint>()) {
        if (point->gameObject().Name() == "Market") {
            scene.Find("Pools/BattleProjectorsPool")
                ->GetComponent<Project_Valdrum::BattleProjectorsPool>()
                ->Obtain(Project_Valdrum::Projectors::ProjectorsController::SHOOTING_AREA_PROJECTOR)
                ->Init(point);
        }
    }
    EXPECT_LT(PercentDiffering(), 1.0);

    // Without its markers the software picture is far from the GL one: they are there to see.
    for (auto* marker : scene.FindObjectsOfType<engine::SpriteRenderer>()) {
        marker->gameObject().SetActive(false);
    }
    EXPECT_GT(PercentDiffering(false), 5.0);
}

// Edges fall on other pixels here and there: within a pixel of each other, the two pictures
// differ at a few edges and nowhere else.
TEST_F(RenderersScenario, BothRenderersDrawTheSameBattle) {
    Play(R"([{"select_unit": "ROAD"}, {"percent": 0.5},
             {"touch": [360, 980]}, {"touch": [260, 900]}, {"touch": [170, 810]}])");
    EXPECT_LT(PercentDiffering(), 1.0) << "the drag arrow";
    Play(R"([{"lift": true}, {"until_clock": 10},
             {"swipe": ["Mill", "Market"]}, {"until_clock": 30}])");
    EXPECT_LT(PercentDiffering(), 1.0) << "marching groups";
}

}  // namespace
