/*
 * Advances a loaded self-play battle in the headless backend until enough sessions have ended, and
 * fails if one of them takes too many frames. The report supplies the count of ended sessions that
 * steers the loop. A window only shows the battle: now and then it runs one frame of its own with
 * the time scale at 0, and the render hook is set just for that frame.
 */
#include "app/SelfPlayRun.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/headless/HeadlessBackend.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/WindowBackend.h"
#include "game/automation/SelfPlayReport.h"
#include "game/session/BaseSessionManager.h"
#include "game/session/BaseTimeManager.h"
#include "game/session/TestSessionManager.h"
#include "game/session/TestTimeManager.h"

namespace valdrum {

namespace {

using Project_Valdrum::BaseSessionManager;
using Project_Valdrum::BaseTimeManager;
using Project_Valdrum::Tests::TestSessionManager;
using Project_Valdrum::Tests::TestTimeManager;

constexpr double PLAY_FRAME_SECONDS = 1.0 / 60.0;

}  // namespace

SelfPlayRun::SelfPlayRun(engine::Runtime& runtime, engine::HeadlessBackend& backend,
                         engine::WindowBackend* window)
    : _runtime(runtime), _backend(backend), _window(window) {}

double SelfPlayRun::DefaultStep() {
    // At the 50 times speed, 1/60 divided by 50 is a step of 1/3000 of a second.
    return PLAY_FRAME_SECONDS / TestTimeManager::TIME_SCALE;
}

std::uint64_t SelfPlayRun::framesPerSessionAtMost() const {
    // The clock ticks at most once a frame, so a long step still takes a frame a tick.
    const double scaledStep = _backend.Step() * TestTimeManager::TIME_SCALE;
    const double ticks = BaseSessionManager::SESSION_TIME_OUT / BaseTimeManager::TIME_STEP;
    // Far beyond any run, and still a whole number of frames.
    constexpr double kMost = 1e15;
    // For a 300-second battle at 50 times speed and a step of 1/3000, one frame is 1/60 of a
    // second of game time, so about 18000 frames, or the number of clock ticks if that is larger.
    // The cap keeps the conversion to an integer in range.
    const double frames = std::min(
        kMost, std::max(ticks, std::ceil(BaseSessionManager::SESSION_TIME_OUT / scaledStep)));
    // In that example, about 36600 frames.
    return 2 * static_cast<std::uint64_t>(frames) + 600;
}

void SelfPlayRun::Run(int sessions, std::ostream& out) {
    engine::Scene* scene = _runtime.GetScenes().ActiveScene();
    auto* session = scene ? scene->FindObjectOfType<TestSessionManager>(true) : nullptr;
    auto* clock = scene ? scene->FindObjectOfType<TestTimeManager>(true) : nullptr;
    // Also covers a null scene, which leaves both pointers null.
    if (!session || !clock) {
        throw std::runtime_error(
            "self-play: scene \"" + (scene ? scene->Name() : "") +
            "\" is not a self-play battle (no self-play session manager and clock)");
    }
    Project_Valdrum::Tests::SelfPlayReport report(*session, *clock, out);

    // With a window, a picture every sixtieth of a second of unscaled time.
    const std::uint64_t framesPerPicture = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::lround(PLAY_FRAME_SECONDS / _backend.Step())));
    const auto draw = [this] { _window->DrawFrame(_runtime.Service<engine::RenderWorld>()); };
    if (_window) {
        // The battle's own frames draw nothing; otherwise each fast step would cost a picture.
        _runtime.SetRenderHook({});
    }

    const std::uint64_t limit = framesPerSessionAtMost();
    std::uint64_t sessionStart = _backend.FramesRun();
    int ended = 0;
    while (report.EndedSessions() < sessions) {
        // The limit is for one session, so the count starts afresh whenever another has ended.
        if (report.EndedSessions() != ended) {
            ended = report.EndedSessions();
            sessionStart = _backend.FramesRun();
        }
        if (_backend.FramesRun() - sessionStart > limit) {
            throw std::runtime_error("self-play: session " + std::to_string(ended + 1) +
                                     " has not ended after " + std::to_string(limit) + " frames");
        }
        _backend.RunFrame();
        // At a step of 1/3000 a picture comes every 50 frames. A step longer than 1/30 would round
        // to 0, so the least is 1, which also keeps this division valid.
        if (_window && _backend.FramesRun() % framesPerPicture == 0) {
            const float scale = _runtime.GetTime().TimeScale();
            // The window's frame would otherwise move the battle on by a step that is not the
            // fixed one.
            _runtime.GetTime().SetTimeScale(0.0f);
            _runtime.SetRenderHook(draw);
            const std::uint64_t shown = _window->FramesRun();
            _window->Run(1);
            _runtime.SetRenderHook({});
            // Put back before the test below, so the scale is also right when the loop is left.
            _runtime.GetTime().SetTimeScale(scale);
            // No new frame was shown, so the loop ends without an error and the summary covers the
            // sessions played so far.
            if (_window->FramesRun() == shown) {
                break;  // the window was closed
            }
        }
    }
    if (_window) {
        _runtime.SetRenderHook(draw);
    }
    report.WriteSummary(out);
}

}  // namespace valdrum
