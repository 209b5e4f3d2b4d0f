#include "game/core/GameScript.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/headless/StateDump.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/battlefield/UnitType.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/core/BaseSessionManager.h"
#include "game/core/BaseTimeManager.h"
#include "game/core/BattleStateDump.h"
#include "game/core/BonusTypes.h"
#include "game/core/SessionWatch.h"
#include "game/values/TextForm.h"

namespace Project_Valdrum {

namespace {

using State = SessionWatch::State;

engine::ScriptError Failure(const engine::ScriptStep& step, const std::string& what) {
    return engine::ScriptError(step.Where() + ": " + what);
}

std::string StateText(State state) {
    const char* text = ToString(state);
    return text ? text : "not started";
}

// Frames enough for the clock to go from `from` to `to` seconds at the current time scale:
// one tick a frame at most, and as many frames as the game time takes.
unsigned long long FramesForClock(const engine::HeadlessBackend& backend, float from, float to) {
    const double scale = backend.GetRuntime().GetTime().TimeScale();
    const double seconds = std::max(0.0, static_cast<double>(to) - from);
    const double ticks = std::ceil(seconds / BaseTimeManager::TIME_STEP);
    const double framesPerTick =
        std::max(1.0, std::ceil(BaseTimeManager::TIME_STEP / (backend.Step() * scale)));
    // Far beyond any run, and still a whole number of frames.
    constexpr double kMost = 1e15;
    return static_cast<unsigned long long>(std::min(kMost, (ticks + 1) * framesPerTick)) +
           GameScript::WAIT_FRAMES_MARGIN;
}

void UntilClock(engine::HeadlessBackend& backend, SessionWatch& watch,
                const engine::ScriptStep& step) {
    const float target = static_cast<float>(step.Seconds());
    if (watch.CurrentState() != State::Running || !watch.Clock()) {
        return;
    }
    if (backend.GetRuntime().GetTime().TimeScale() <= 0.0f) {
        throw Failure(step, "the game is paused, so the clock cannot reach " +
                                Quillet::Security::TextForm::Of(target) + " s");
    }
    const int ended = watch.EndedSessions();
    const auto done = [&] {
        const BaseTimeManager* clock = watch.Clock();
        return !clock || watch.CurrentState() != State::Running || watch.EndedSessions() != ended ||
               clock->SecondsFromStart() >= target;
    };
    const unsigned long long limit =
        FramesForClock(backend, watch.Clock()->SecondsFromStart(), target);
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
    if (!bonus || *bonus == BonusTypes::NONE || *bonus == BonusTypes::PEASANT) {
        throw step.Error("the bonus of a unit type the human may play (ROAD, ATTACK, DEFENCE)");
    }
    // The first session is prepared on the first frame of the battle scene.
    backend.RunUntil([&] { return watch.CurrentState() != State::None; },
                     GameScript::WAIT_FRAMES_MARGIN);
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

}  // namespace

void GameScript::Register(engine::Runtime& runtime, engine::ScriptRunner& runner) {
    SessionWatch& watch = runtime.Service<SessionWatch>();
    engine::HeadlessBackend& backend = runner.Backend();
    auto dump = std::make_shared<engine::StateDump>();
    runner.Register("until_clock", engine::ScriptRunner::Expect::Seconds,
                    [&](const engine::ScriptStep& step) { UntilClock(backend, watch, step); });
    runner.Register("select_unit", engine::ScriptRunner::Expect::Text,
                    [&](const engine::ScriptStep& step) { SelectUnit(backend, watch, step); });
    runner.Register("dump", engine::ScriptRunner::Expect::Text,
                    [&runtime, &watch, dump](const engine::ScriptStep& step) {
                        if (step.Text().empty()) {
                            throw step.Error("\"-\" for standard output, or a file path");
                        }
                        dump->Write(step.Text(), BattleStateDump::Capture(runtime, watch));
                    });
}

}  // namespace Project_Valdrum
