/*
 * Adds the battle's own steps to the headless script runner: waiting for the battle clock,
 * choosing a unit type, tapping, swiping, setting the swipe share and dumping the state. Register
 * hands the runner one lambda per step; they find the session through the shared SessionWatch and
 * run frames through the runner's backend. Taps and swipes look a point up by name, project it
 * through the game camera and play touch frames at that place. A step that cannot be carried out
 * throws a ScriptError.
 */
#include "game/core/GameScript.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/headless/StateDump.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/UnitType.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/core/AbstractLocation.h"
#include "game/core/BaseSessionManager.h"
#include "game/core/BaseTimeManager.h"
#include "game/core/BattleStateDump.h"
#include "game/core/BonusTypes.h"
#include "game/core/IControlsManager.h"
#include "game/core/SceneObjectsInstaller.h"
#include "game/core/SessionWatch.h"
#include "game/values/TextForm.h"

namespace Project_Valdrum {

namespace {

using State = SessionWatch::State;

// For steps that are well formed but do not fit the state of the run. A wrong value in the script
// itself is reported through step.Error instead.
engine::ScriptError Failure(const engine::ScriptStep& step, const std::string& what) {
    return engine::ScriptError(step.Where() + ": " + what);
}

std::string StateText(State state) {
    const char* text = ToString(state);
    // A std::string must not be built from a null pointer, so a state without a text gets one
    // here.
    return text ? text : "not started";
}

// Frames enough for the clock to go from `from` to `to` seconds at the current time scale:
// one tick a frame at most, and as many frames as the game time takes.
unsigned long long FramesForClock(const engine::HeadlessBackend& backend, float from, float to) {
    // The scale must be above zero, because it ends up in a divisor; UntilClock refuses a paused
    // game before it calls this.
    const double scale = backend.GetRuntime().GetTime().TimeScale();
    const double seconds = std::max(0.0, static_cast<double>(to) - from);
    const double ticks = std::ceil(seconds / BaseTimeManager::TIME_STEP);
    const double framesPerTick =
        std::max(1.0, std::ceil(BaseTimeManager::TIME_STEP / (backend.Step() * scale)));
    // Far beyond any run, and still a whole number of frames.
    constexpr double kMost = 1e15;
    // With a tick of 0.1 s, a frame step of 0.03 s and scale 1, going from 0 to 1.05 s takes 11
    // ticks of 4 frames each. The spare tick makes that (11 + 1) * 4 = 48 frames, plus the margin.
    // The cap is applied before the cast, since a double too large for the integer type has no
    // defined result.
    return static_cast<unsigned long long>(std::min(kMost, (ticks + 1) * framesPerTick)) +
           GameScript::WAIT_FRAMES_MARGIN;
}

void UntilClock(engine::HeadlessBackend& backend, SessionWatch& watch,
                const engine::ScriptStep& step) {
    const float target = static_cast<float>(step.Seconds());
    // Outside a running battle there is no clock to wait for, so the step ends at once without an
    // error.
    if (watch.CurrentState() != State::Running || !watch.Clock()) {
        return;
    }
    if (backend.GetRuntime().GetTime().TimeScale() <= 0.0f) {
        throw Failure(step, "the game is paused, so the clock cannot reach " +
                                Quillet::Security::TextForm::Of(target) + " s");
    }
    // Comparing this count stops the wait even if a session ends and the next one is already
    // running when the condition is checked again; the state alone would read Running both times.
    const int ended = watch.EndedSessions();
    const auto done = [&] {
        const BaseTimeManager* clock = watch.Clock();
        return !clock || watch.CurrentState() != State::Running || watch.EndedSessions() != ended ||
               clock->SecondsFromStart() >= target;
    };
    const unsigned long long limit =
        FramesForClock(backend, watch.Clock()->SecondsFromStart(), target);
    // A battle that ends early counts as done, not as a failure. So does a clock that has gone,
    // which is why the message below can read the clock.
    if (!backend.RunUntil(done, limit)) {
        throw Failure(step, "the clock reads " +
                                Quillet::Security::TextForm::Of(watch.Clock()->SecondsFromStart()) +
                                " s after " + std::to_string(limit) + " frames, short of the " +
                                Quillet::Security::TextForm::Of(target) + " s waited for");
    }
}

void SelectUnit(engine::HeadlessBackend& backend, SessionWatch& watch,
                const engine::ScriptStep& step) {
    const std::optional<BonusTypes> bonus = TryParse<BonusTypes>(step.Text());
    // NONE and PEASANT are valid names of the enum and parse without trouble, so they have to be
    // refused separately.
    if (!bonus || *bonus == BonusTypes::NONE || *bonus == BonusTypes::PEASANT) {
        throw step.Error("the bonus of a unit type the human may play (ROAD, ATTACK, DEFENCE)");
    }
    // The first session is prepared on the first frame of the battle scene.
    backend.RunUntil([&] { return watch.CurrentState() != State::None; },
                     GameScript::WAIT_FRAMES_MARGIN);
    // The result of the wait is not looked at: if the frames ran out, the session is still not
    // Prepared and the check below reports it. A battle already running is refused there too.
    BaseSessionManager* session = watch.Session();
    if (!session || watch.CurrentState() != State::Prepared) {
        throw Failure(
            step, "no unit selection is open: the session is " + StateText(watch.CurrentState()));
    }
    UnitsDataBase* units = session->scene()->GetContainer()->Resolve<UnitsDataBase>();
    UnitType* chosen = units->FirstOfBonus(*bonus);
    if (!chosen) {
        throw Failure(step, "the units table has no unit type of bonus " + step.Text());
    }
    session->SetHumanPlayerUnit(chosen);
}

// The control point of the location in play named `name`, where the game camera shows it.
glm::vec2 ScreenOfPoint(engine::Runtime& runtime, SessionWatch& watch,
                        const engine::ScriptStep& step, const std::string& name) {
    BaseSessionManager* session = watch.Session();
    const AbstractLocation* location = session ? session->CurrentLocation() : nullptr;
    if (!location) {
        throw Failure(step, "no location is in play, so there is no point \"" + name + "\"");
    }
    const AbstractControlPoint* found = nullptr;
    std::string names;
    // The loop goes on after a match because the failure message lists all the names. If two
    // points share a name, the last one is taken.
    for (const AbstractControlPoint* point : location->ControlPoints()) {
        if (!point) {
            continue;
        }
        if (point->gameObject().Name() == name) {
            found = point;
        }
        names += (names.empty() ? "" : ", ") + point->gameObject().Name();
    }
    if (!found) {
        throw Failure(step, "no control point named \"" + name + "\" in " + location->Name() +
                                "; its points are " + names);
    }
    const engine::Camera* camera = session->scene()->GetContainer()->Resolve<engine::Camera>(
        SceneObjectsInstaller::ID_GAME_CAMERA);
    if (!camera) {
        throw Failure(step, "the battle scene has no game camera to see \"" + name + "\" with");
    }
    const glm::vec3 at = camera->WorldToScreenPoint(found->transform().Position());
    const glm::ivec2 screen = runtime.GetInput().ScreenSize();
    // A depth that is not above zero means the point is not in front of the camera; the negated
    // test also catches NaN. The right and top limits are exclusive: on a screen 800 wide, x =
    // 799.5 passes and 800 fails.
    if (!(at.z > 0.0f) || at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(screen.x) ||
        at.y >= static_cast<float>(screen.y)) {
        throw Failure(step, "the point \"" + name + "\" is off the " + std::to_string(screen.x) +
                                "x" + std::to_string(screen.y) + " screen");
    }
    return {at.x, at.y};
}

// Tap and swipe are whole gestures: they begin with the finger up.
void RequireLifted(engine::Runtime& runtime, const engine::ScriptStep& step) {
    if (runtime.GetInput().TouchCount() > 0) {
        throw Failure(step, "touch 0 is down already; lift it first");
    }
}

void Tap(engine::HeadlessBackend& backend, SessionWatch& watch, const engine::ScriptStep& step) {
    engine::Runtime& runtime = backend.GetRuntime();
    RequireLifted(runtime, step);
    // The position is worked out before the frame runs, so an unknown or off-screen point fails
    // without leaving the finger down.
    backend.RunFrameTouching(ScreenOfPoint(runtime, watch, step, step.Text()));
    backend.RunFrameLifted();
}

void ValidateSwipe(const engine::ScriptStep& step) {
    const nlohmann::json& v = step.Value();
    // The order matters: the array and its size are checked before indexing, and the string type
    // before get_ref, which throws on any other type.
    if (!v.is_array() || v.size() != 2 || !v[0].is_string() || !v[1].is_string() ||
        v[0].get_ref<const std::string&>().empty() || v[1].get_ref<const std::string&>().empty()) {
        throw step.Error("[\"<from point>\", \"<to point>\"], two control point names");
    }
}

void Swipe(engine::HeadlessBackend& backend, SessionWatch& watch, const engine::ScriptStep& step) {
    engine::Runtime& runtime = backend.GetRuntime();
    RequireLifted(runtime, step);
    // Both ends are found before the first touch, so a bad second name cannot leave half a swipe
    // behind. The path is fixed here and does not follow a camera that moves during the gesture.
    const glm::vec2 from =
        ScreenOfPoint(runtime, watch, step, step.Value()[0].get_ref<const std::string&>());
    const glm::vec2 to =
        ScreenOfPoint(runtime, watch, step, step.Value()[1].get_ref<const std::string&>());
    backend.RunFrameTouching(from);
    // Starting at 1 and including SWIPE_FRAMES makes the last touch land exactly on the target:
    // with 4 frames the shares would be 0.25, 0.5, 0.75 and 1. The cast to float prevents an
    // integer division, which would give 0 until the last frame. With the first touch and the
    // lift, a swipe takes SWIPE_FRAMES + 2 frames.
    for (int i = 1; i <= GameScript::SWIPE_FRAMES; ++i) {
        backend.RunFrameTouching(
            glm::mix(from, to, static_cast<float>(i) / GameScript::SWIPE_FRAMES));
    }
    backend.RunFrameLifted();
}

void ValidatePercent(const engine::ScriptStep& step) {
    const nlohmann::json& v = step.Value();
    if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0)) {
        throw step.Error("the share of a garrison a swipe sends, from 0 to 1");
    }
}

// As the percentage buttons do.
void Percent(SessionWatch& watch, const engine::ScriptStep& step) {
    BaseSessionManager* session = watch.Session();
    // Asks for existing controls only, so the step fails when the battle has none.
    IControlsManager* controls =
        session ? session->scene()->GetContainer()->Existing<IControlsManager>() : nullptr;
    if (!controls) {
        throw Failure(step, "the battle has no touch controls to set");
    }
    controls->SetUnitPercent(static_cast<float>(step.Value().get<double>()));
}

}  // namespace

void GameScript::Register(engine::Runtime& runtime, engine::ScriptRunner& runner) {
    SessionWatch& watch = runtime.Service<SessionWatch>();
    engine::HeadlessBackend& backend = runner.Backend();
    // Shared ownership keeps this one StateDump alive after Register returns, and all dump steps
    // write through it. The watch, the backend and the runtime are captured by reference, so they
    // must outlive the registered steps.
    auto dump = std::make_shared<engine::StateDump>();
    runner.Register("until_clock", engine::ScriptRunner::Expect::Seconds,
                    [&](const engine::ScriptStep& step) { UntilClock(backend, watch, step); });
    runner.Register(
        "select_unit", engine::ScriptRunner::Expect::Text,
        [&](const engine::ScriptStep& step) { SelectUnit(backend, watch, step); }, {},
        engine::ScriptRunner::Effect::Direct);
    runner.Register("tap", engine::ScriptRunner::Expect::Text,
                    [&](const engine::ScriptStep& step) { Tap(backend, watch, step); });
    // Expect::Any leaves the shape of the value to the validator, here a pair of names and for
    // percent a number. Swipe and Percent index and convert the value without checking it again.
    runner.Register(
        "swipe", engine::ScriptRunner::Expect::Any,
        [&](const engine::ScriptStep& step) { Swipe(backend, watch, step); }, &ValidateSwipe);
    runner.Register(
        "percent", engine::ScriptRunner::Expect::Any,
        [&](const engine::ScriptStep& step) { Percent(watch, step); }, &ValidatePercent,
        engine::ScriptRunner::Effect::Direct);
    runner.Register("dump", engine::ScriptRunner::Expect::Text,
                    [&runtime, &watch, dump](const engine::ScriptStep& step) {
                        // An empty text names neither standard output nor a file, so it is refused
                        // before the state is captured.
                        if (step.Text().empty()) {
                            throw step.Error("\"-\" for standard output, or a file path");
                        }
                        dump->Write(step.Text(), BattleStateDump::Capture(runtime, watch));
                    });
}

}  // namespace Project_Valdrum
