/*
 * Gives a script runner the steps that play a battle without a person: waiting on the clock,
 * choosing a unit, touching points, pressing buttons and dumping state. Register ties each step
 * name to a handler, some with a validator for the step's value; handlers find the battle through
 * the SessionWatch and let time pass through the HeadlessBackend. Touch steps run whole frames
 * with a finger down or lifted, while those registered as Effect::Direct call a button or the
 * controls themselves. A handler that cannot do its step throws a ScriptError; only the clock wait
 * returns quietly when no battle is running.
 */
#include "game/automation/GameScript.h"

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
#include "engine/ui/Button.h"
#include "engine/ui/UiWorld.h"
#include "engine/ui/Widget.h"
#include "game/automation/BattleStateDump.h"
#include "game/automation/ObjectPath.h"
#include "game/automation/SessionWatch.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/composition/SceneObjectsInstaller.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/BonusTypes.h"
#include "game/contracts/IControlsManager.h"
#include "game/contracts/IUnitType.h"
#include "game/screens/MenuForm.h"
#include "game/screens/ResultForm.h"
#include "game/screens/UISessionController.h"
#include "game/screens/UIUnitView.h"
#include "game/screens/UnitSelectionForm.h"
#include "game/session/BaseSessionManager.h"
#include "game/session/BaseTimeManager.h"
#include "game/values/TextForm.h"

namespace Project_Valdrum {

namespace {

using State = SessionWatch::State;

// For a step that is well formed but that the game cannot carry out now; a step with a wrong value
// uses step.Error instead, which is handed the description of what was expected.
engine::ScriptError Failure(const engine::ScriptStep& step, const std::string& what) {
    return engine::ScriptError(step.Where() + ": " + what);
}

std::string StateText(State state) {
    // The null test comes first because building a std::string from a null pointer is undefined.
    const char* text = ToString(state);
    return text ? text : "not started";
}

// Frames enough for the clock to go from `from` to `to` seconds at the current time scale:
// one tick a frame at most, and as many frames as the game time takes.
unsigned long long FramesForClock(const engine::HeadlessBackend& backend, float from, float to) {
    // Needs a time scale above zero, as it divides by it; UntilClock checks that first. Example:
    // with a TIME_STEP of 1 s, frames of 0.25 s at scale 1 and 3 s to go, there are 3 ticks of 4
    // frames, so (3 + 1) * 4 = 16 frames plus the margin. The extra tick allows for one already
    // partly run.
    const double scale = backend.GetRuntime().GetTime().TimeScale();
    const double seconds = std::max(0.0, static_cast<double>(to) - from);
    const double ticks = std::ceil(seconds / BaseTimeManager::TIME_STEP);
    // The lower bound of 1 is for fast time scales: a frame longer than a tick still advances the
    // clock by one tick only, so no tick can take less than a frame.
    const double framesPerTick =
        std::max(1.0, std::ceil(BaseTimeManager::TIME_STEP / (backend.Step() * scale)));
    // Far beyond any run, and still a whole number of frames.
    constexpr double kMost = 1e15;
    // The minimum is taken while the value is still a double, since converting one too large for
    // the integer type would be undefined.
    return static_cast<unsigned long long>(std::min(kMost, (ticks + 1) * framesPerTick)) +
           GameScript::WAIT_FRAMES_MARGIN;
}

void UntilClock(engine::HeadlessBackend& backend, SessionWatch& watch,
                const engine::ScriptStep& step) {
    const float target = static_cast<float>(step.Seconds());
    // Not a failure: a script may wait for a time that the battle does not live to see, and then
    // goes on with its next step.
    if (watch.CurrentState() != State::Running || !watch.Clock()) {
        return;
    }
    // At scale zero the wait could not end, and the frame limit below would divide by zero.
    if (backend.GetRuntime().GetTime().TimeScale() <= 0.0f) {
        throw Failure(step, "the game is paused, so the clock cannot reach " +
                                Quillet::Security::TextForm::Of(target) + " s");
    }
    // The count is kept because the state alone can mislead: if this battle ends and another
    // starts, the state reads Running again, but the count has moved and the wait stops.
    const int ended = watch.EndedSessions();
    // The clock is fetched anew on each check, since the session may end during the wait and take
    // its clock with it. The condition also holds when the battle ends early, so success does not
    // mean that the target was reached.
    const auto done = [&] {
        const BaseTimeManager* clock = watch.Clock();
        return !clock || watch.CurrentState() != State::Running || watch.EndedSessions() != ended ||
               clock->SecondsFromStart() >= target;
    };
    const unsigned long long limit =
        FramesForClock(backend, watch.Clock()->SecondsFromStart(), target);
    // Failure means that `done` never held, and `done` holds whenever there is no clock, so the
    // clock can be read for the message.
    if (!backend.RunUntil(done, limit)) {
        throw Failure(step, "the clock reads " +
                                Quillet::Security::TextForm::Of(watch.Clock()->SecondsFromStart()) +
                                " s after " + std::to_string(limit) + " frames, short of the " +
                                Quillet::Security::TextForm::Of(target) + " s waited for");
    }
}

// The screens of the battle scene in play; none in a scene without them.
UISessionController* Screens(const SessionWatch& watch) {
    const BaseSessionManager* session = watch.Session();
    return session ? session->scene()->FindObjectOfType<UISessionController>(true) : nullptr;
}

// Clicks the button on the screen whose authored action calls `method` on `target`, as a tap
// on it would; false when no such button is up.
bool PressButtonFor(engine::Runtime& runtime, const engine::GameObject& target,
                    const std::string& method) {
    // Finds a button by what it does, not by its name or place: both the target object and the
    // method must match, so an "Open" on another object is passed over. Being authored data, the
    // method name is compared as text, and renaming the method breaks the steps that rely on it.
    for (engine::Button* button : runtime.Service<engine::UiWorld>().Buttons()) {
        for (const engine::Button::Action& action : button->Actions()) {
            if (action.target.Get() == &target && action.method == method) {
                button->Click();
                // Leaves right after the click, so one button is pressed at most and the loop does
                // not go on over a list that the click may have changed.
                return true;
            }
        }
    }
    return false;
}

// Presses the view of that unit type on the selection screen, as a tap on it would.
void SelectUnit(engine::HeadlessBackend& backend, SessionWatch& watch,
                const engine::ScriptStep& step) {
    const std::optional<BonusTypes> bonus = TryParse<BonusTypes>(step.Text());
    // NONE and PEASANT are valid names and parse, so they are turned away separately.
    if (!bonus || *bonus == BonusTypes::NONE || *bonus == BonusTypes::PEASANT) {
        throw step.Error("the bonus of a unit type the human may play (ROAD, ATTACK, DEFENCE)");
    }
    // The first session is prepared on the first frame of the battle scene.
    backend.RunUntil([&] { return watch.CurrentState() != State::None; },
                     GameScript::WAIT_FRAMES_MARGIN);
    // The result of the wait is not looked at: if it ran out, the state is still None and fails
    // this test, which names the state in its message.
    if (!watch.Session() || watch.CurrentState() != State::Prepared) {
        throw Failure(
            step, "no unit selection is open: the session is " + StateText(watch.CurrentState()));
    }
    const UISessionController* screens = Screens(watch);
    const UnitSelectionForm* form = screens ? screens->UnitSelection() : nullptr;
    if (!form || !form->IsOpen()) {
        throw Failure(step, "the battle scene shows no unit selection screen");
    }
    std::string offered;
    // Views of other types are gathered for the error text, so a failed step says for instance
    // "(it offers ROAD, DEFENCE)". Views that are missing, inactive or without a unit are neither
    // pressed nor listed.
    for (const UIUnitView* view : form->UnitViews()) {
        if (!view || !view->gameObject().ActiveInHierarchy() || !view->Unit()) {
            continue;
        }
        if (view->Unit()->BonusType() != *bonus) {
            offered += std::string(offered.empty() ? "" : ", ") +
                       std::string(ToString(view->Unit()->BonusType()));
            continue;
        }
        auto* button = view->gameObject().GetComponentInChildren<engine::Button>();
        if (!button) {
            throw Failure(step, "the view of " + step.Text() + " has no button to press");
        }
        button->Click();
        // The first view of the type wins, and no frame is run after the click; what follows from
        // it shows once a later step runs frames.
        return;
    }
    throw Failure(step, "no view of the unit selection screen offers " + step.Text() +
                            (offered.empty() ? "" : " (it offers " + offered + ")"));
}

// Limits the word to four, which lets Menu treat whatever is left at its end as "surrender".
void ValidateMenu(const engine::ScriptStep& step) {
    const std::string& what = step.Text();
    if (what != "open" && what != "close" && what != "music" && what != "surrender") {
        throw step.Error("\"open\", \"close\", \"music\" or \"surrender\"");
    }
}

// Presses the menu button, or one of the menu's buttons.
void Menu(engine::Runtime& runtime, SessionWatch& watch, const engine::ScriptStep& step) {
    const UISessionController* screens = Screens(watch);
    const UI::MenuForm* menu =
        screens ? screens->scene()->FindObjectOfType<UI::MenuForm>(true) : nullptr;
    // The form has to be found even while it is closed, because the button that opens it is
    // recognised by having this form as its target.
    if (!menu) {
        throw Failure(step, "the battle scene has no menu");
    }
    const std::string& what = step.Text();
    if (what == "open") {
        // Opening an open menu fails instead of passing silently, so a script that has lost track
        // of the screen stops here and not at some later step.
        if (menu->IsOpen()) {
            throw Failure(step, "the menu is open already");
        }
        if (!PressButtonFor(runtime, menu->gameObject(), "Open")) {
            throw Failure(step,
                          "no menu button is on the screen (it is there during a battle); "
                          "the session is " +
                              StateText(watch.CurrentState()));
        }
        return;
    }
    if (!menu->IsOpen()) {
        throw Failure(step, "the menu is not open");
    }
    // The last arm needs no test: "open" has returned above and the validator admits no other
    // word.
    const std::string method = what == "close"   ? "Close"
                               : what == "music" ? "SwitchMusic"
                                                 : "Surrender";
    if (!PressButtonFor(runtime, menu->gameObject(), method)) {
        throw Failure(step, "the menu has no button that does " + method);
    }
}

void ValidateNext(const engine::ScriptStep& step) {
    // Only the JSON value true passes; 1 and "true" have other JSON types and compare unequal. The
    // step has nothing to choose, so its value is a mere marker.
    if (step.Value() != true) {
        throw step.Error("true");
    }
}

// Presses the result screen's button to the next battle.
void Next(engine::Runtime& runtime, SessionWatch& watch, const engine::ScriptStep& step) {
    const UISessionController* screens = Screens(watch);
    const ResultForm* result = screens ? screens->Result() : nullptr;
    // Checked before the button search so that the message can name the session's state, which
    // tells a script that pressed too early what it should have waited for.
    if (!result || !result->IsOpen()) {
        throw Failure(
            step, "no result is on the screen: the session is " + StateText(watch.CurrentState()));
    }
    if (!PressButtonFor(runtime, result->gameObject(), "Next")) {
        throw Failure(step, "the result screen has no button to the next battle");
    }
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
    // Runs to the end even after a match, because the names are collected for the message below.
    // If two points share a name, the later one is taken.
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
    // Asks for the game camera by its id, since the position has to be the one that this camera
    // shows.
    const engine::Camera* camera = session->scene()->GetContainer()->Resolve<engine::Camera>(
        SceneObjectsInstaller::ID_GAME_CAMERA);
    if (!camera) {
        throw Failure(step, "the battle scene has no game camera to see \"" + name + "\" with");
    }
    const glm::vec3 at = camera->WorldToScreenPoint(found->transform().Position());
    const glm::ivec2 screen = runtime.GetInput().ScreenSize();
    // A point must lie in front of the camera, which is z above zero; written as a negation, the
    // test also refuses a z that is not a number. The right and top limits are exclusive: on a
    // screen 1920 wide, x = 1919.5 is on it and 1920 is off.
    if (!(at.z > 0.0f) || at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(screen.x) ||
        at.y >= static_cast<float>(screen.y)) {
        throw Failure(step, "the point \"" + name + "\" is off the " + std::to_string(screen.x) +
                                "x" + std::to_string(screen.y) + " screen");
    }
    return {at.x, at.y};
}

// Tap and swipe are whole gestures: they begin with the finger up.
void RequireLifted(engine::Runtime& runtime, const engine::ScriptStep& step) {
    // Without this, a tap after a "hold" would continue the touch already down and the game would
    // see one long drag.
    if (runtime.GetInput().TouchCount() > 0) {
        throw Failure(step, "touch 0 is down already; lift it first");
    }
}

void Tap(engine::HeadlessBackend& backend, SessionWatch& watch, const engine::ScriptStep& step) {
    engine::Runtime& runtime = backend.GetRuntime();
    RequireLifted(runtime, step);
    // The place is worked out before any frame runs, so an unknown or hidden point fails with the
    // finger still up. Down and up get a frame each, so that the game sees the touch begin and
    // end.
    backend.RunFrameTouching(ScreenOfPoint(runtime, watch, step, step.Text()));
    backend.RunFrameLifted();
}

// Down over the point, or moved there while down: a swipe held over a point of its way.
void Hold(engine::HeadlessBackend& backend, SessionWatch& watch, const engine::ScriptStep& step) {
    engine::Runtime& runtime = backend.GetRuntime();
    // Leaves the finger down on purpose, so several holds in a row draw one path from point to
    // point. A tap, swipe or click refuses to run until another step has lifted it.
    backend.RunFrameTouching(ScreenOfPoint(runtime, watch, step, step.Text()));
}

void ValidateSwipe(const engine::ScriptStep& step) {
    const nlohmann::json& v = step.Value();
    // The order matters: the array and its size are checked before indexing, and the types before
    // get_ref, which throws on a mismatch.
    if (!v.is_array() || v.size() != 2 || !v[0].is_string() || !v[1].is_string() ||
        v[0].get_ref<const std::string&>().empty() || v[1].get_ref<const std::string&>().empty()) {
        throw step.Error("[\"<from point>\", \"<to point>\"], two control point names");
    }
}

void Swipe(engine::HeadlessBackend& backend, SessionWatch& watch, const engine::ScriptStep& step) {
    engine::Runtime& runtime = backend.GetRuntime();
    RequireLifted(runtime, step);
    // Both ends are found before the finger goes down, so a wrong second name cannot leave a touch
    // hanging. They are not looked up again on the way, so a camera that moves during the swipe is
    // not followed.
    const glm::vec2 from =
        ScreenOfPoint(runtime, watch, step, step.Value()[0].get_ref<const std::string&>());
    const glm::vec2 to =
        ScreenOfPoint(runtime, watch, step, step.Value()[1].get_ref<const std::string&>());
    backend.RunFrameTouching(from);
    // Starts at 1 because the frame at `from` has already run. With four swipe frames the shares
    // are 0.25, 0.5, 0.75 and 1, so the last one lies on the target; the cast keeps the division
    // from being done in integers. A swipe takes SWIPE_FRAMES + 2 frames in all.
    for (int i = 1; i <= GameScript::SWIPE_FRAMES; ++i) {
        backend.RunFrameTouching(
            glm::mix(from, to, static_cast<float>(i) / GameScript::SWIPE_FRAMES));
    }
    backend.RunFrameLifted();
}

void ValidatePercent(const engine::ScriptStep& step) {
    const nlohmann::json& v = step.Value();
    // The value is a share in spite of the step's name: 0.5 is half and 50 is refused. Both ends
    // are allowed, and the negated form turns away a value that is not a number.
    if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0)) {
        throw step.Error("the share of a garrison a swipe sends, from 0 to 1");
    }
}

// As the percentage buttons do.
void Percent(SessionWatch& watch, const engine::ScriptStep& step) {
    BaseSessionManager* session = watch.Session();
    // Existing finds the controls but does not make them, so setting the share before the battle
    // has any is an error and not a silent success on a fresh object.
    IControlsManager* controls =
        session ? session->scene()->GetContainer()->Existing<IControlsManager>() : nullptr;
    if (!controls) {
        throw Failure(step, "the battle has no touch controls to set");
    }
    controls->SetUnitPercent(static_cast<float>(step.Value().get<double>()));
}

// The button at an object path of the battle, where the interface shows it: a touch there and
// a lift, as a finger's tap on it. Whatever would keep a finger from pressing it fails the step.
void Click(engine::HeadlessBackend& backend, const engine::ScriptStep& step) {
    engine::Runtime& runtime = backend.GetRuntime();
    RequireLifted(runtime, step);
    const std::string& path = step.Text();
    // The active scene is searched first, so if the persistent scene has an object at the same
    // path, the one in the active scene is clicked.
    const engine::Scene* scene = runtime.GetScenes().ActiveScene();
    engine::GameObject* object = scene ? ObjectPath::Find(*scene, path) : nullptr;
    if (!object) {
        object = ObjectPath::Find(runtime.GetScenes().PersistentScene(), path);
    }
    if (!object) {
        throw Failure(step, "there is no object \"" + path + "\" to click");
    }
    engine::Button* button = object->GetComponent<engine::Button>();
    if (!button) {
        throw Failure(step, "the object \"" + path + "\" is not a button");
    }
    // The widget is tested here because it is dereferenced below.
    if (!object->ActiveInHierarchy() || !button->GetWidget()) {
        throw Failure(step, "the button \"" + path + "\" is inactive");
    }
    engine::UiWorld& ui = runtime.Service<engine::UiWorld>();
    // Brings the positions up to date before the centre is read; a touch at an outdated place
    // could land on something else.
    ui.Layout();
    const engine::Widget& widget = *button->GetWidget();
    const glm::vec2 at = widget.ScreenCenter();
    const glm::ivec2 screen = runtime.GetInput().ScreenSize();
    if (!widget.IsShown() || at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(screen.x) ||
        at.y >= static_cast<float>(screen.y)) {
        throw Failure(step, "the button \"" + path + "\" is not on the screen");
    }
    // Asks the interface what a touch at this place would reach. A panel or another button lying
    // on top gives a different answer, and HitTest then supplies its path for the message.
    if (ui.ButtonAt(at) != button) {
        const engine::Widget* top = ui.HitTest(at);
        throw Failure(step,
                      "the button \"" + path + "\" is covered by " +
                          (top ? "\"" + ObjectPath::Of(top->gameObject()) + "\"" : "nothing") +
                          " where it is shown");
    }
    // Goes through touch input rather than calling Click on the button, so the press takes the way
    // a finger's would, with one frame down and one up.
    backend.RunFrameTouching(at);
    backend.RunFrameLifted();
}

}  // namespace

// The handlers outlive this call. They hold the runtime, the watch and the backend by reference,
// so those three must live as long as the runner can still run steps.
void GameScript::Register(engine::Runtime& runtime, engine::ScriptRunner& runner) {
    SessionWatch& watch = runtime.Service<SessionWatch>();
    engine::HeadlessBackend& backend = runner.Backend();
    // One StateDump serves every "dump" step. It is a local here, so its handler takes the shared
    // pointer by copy; a reference would dangle once Register returns.
    auto dump = std::make_shared<engine::StateDump>();
    runner.Register("until_clock", engine::ScriptRunner::Expect::Seconds,
                    [&](const engine::ScriptStep& step) { UntilClock(backend, watch, step); });
    // The empty braces stand for no validator, to reach the effect argument behind it; SelectUnit
    // checks its word itself when it runs.
    runner.Register(
        "select_unit", engine::ScriptRunner::Expect::Text,
        [&](const engine::ScriptStep& step) { SelectUnit(backend, watch, step); }, {},
        engine::ScriptRunner::Effect::Direct);
    runner.Register("tap", engine::ScriptRunner::Expect::Text,
                    [&](const engine::ScriptStep& step) { Tap(backend, watch, step); });
    runner.Register("hold", engine::ScriptRunner::Expect::Text,
                    [&](const engine::ScriptStep& step) { Hold(backend, watch, step); });
    runner.Register(
        "swipe", engine::ScriptRunner::Expect::Any,
        [&](const engine::ScriptStep& step) { Swipe(backend, watch, step); }, &ValidateSwipe);
    runner.Register(
        "percent", engine::ScriptRunner::Expect::Any,
        [&](const engine::ScriptStep& step) { Percent(watch, step); }, &ValidatePercent,
        engine::ScriptRunner::Effect::Direct);
    runner.Register(
        "menu", engine::ScriptRunner::Expect::Text,
        [&](const engine::ScriptStep& step) { Menu(runtime, watch, step); }, &ValidateMenu,
        engine::ScriptRunner::Effect::Direct);
    runner.Register(
        "next", engine::ScriptRunner::Expect::Any,
        [&](const engine::ScriptStep& step) { Next(runtime, watch, step); }, &ValidateNext,
        engine::ScriptRunner::Effect::Direct);
    runner.Register("click", engine::ScriptRunner::Expect::Text,
                    [&](const engine::ScriptStep& step) { Click(backend, step); });
    // Names its captures one by one because `dump` must be copied while the other two stay
    // references.
    runner.Register("dump", engine::ScriptRunner::Expect::Text,
                    [&runtime, &watch, dump](const engine::ScriptStep& step) {
                        // An empty path is caught only when the step runs, since no validator is
                        // given for it.
                        if (step.Text().empty()) {
                            throw step.Error("\"-\" for standard output, or a file path");
                        }
                        dump->Write(step.Text(), BattleStateDump::Capture(runtime, watch));
                    });
}

}  // namespace Project_Valdrum
