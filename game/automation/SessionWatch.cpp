/*
 * Tracks the battle session as a small state machine driven by the session manager's events: a
 * start gives Prepared, the choice of a unit Running, an end Ended. takeUp runs for the scene
 * active at construction and again after each scene load, clearing the old results before it
 * subscribes to the new manager. Cleared is not stored but worked out when the state is asked for.
 */
#include "game/automation/SessionWatch.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/contracts/IPlayer.h"
#include "game/session/BaseSessionManager.h"
#include "game/session/BaseTimeManager.h"

namespace Project_Valdrum {

SessionWatch::SessionWatch(engine::Runtime& runtime) {
    engine::SceneManager& scenes = runtime.GetScenes();
    takeUp(scenes.ActiveScene());
    // The callback keeps this and a reference to the scene manager, so both must stay alive as
    // long as scene loads can fire it.
    scenes.OnSceneLoaded.AddCallable([this, &scenes](int) { takeUp(scenes.ActiveScene()); });
}

void SessionWatch::takeUp(engine::Scene* scene) {
    _state = State::None;
    _endedSessions = 0;
    _winner.reset();
    BaseSessionManager* session =
        scene ? scene->FindObjectOfType<BaseSessionManager>(true) : nullptr;
    _session.Reset(session);
    _clock.Reset(scene ? scene->FindObjectOfType<BaseTimeManager>(true) : nullptr);
    if (!session) {
        return;
    }
    session->OnSessionStart().AddCallable([this](engine::Object*) {
        _state = State::Prepared;
        _winner.reset();
    });
    session->OnPlayerSelectUnit().AddCallable(
        [this](engine::Object*, IUnitType*) { _state = State::Running; });
    session->OnSessionEnd().AddCallable([this](engine::Object*, IPlayer* winner) {
        _state = State::Ended;
        ++_endedSessions;
        _winner.reset();
        if (winner) {
            // Copies the side rather than keeping the player, so the result can still be read once
            // the players are gone.
            _winner = winner->Type();
        }
    });
}

SessionWatch::State SessionWatch::CurrentState() const {
    const BaseSessionManager* session = Session();
    // None is left out because the player list may also be empty before a first session; after
    // that, an empty list overrides the stored state.
    if (session && _state != State::None && session->Players().empty()) {
        return State::Cleared;
    }
    return _state;
}

// None gives a null pointer, not a text, so callers must test the result before using it as a
// string.
const char* ToString(SessionWatch::State state) {
    switch (state) {
        case SessionWatch::State::Prepared:
            return "Prepared";
        case SessionWatch::State::Running:
            return "Running";
        case SessionWatch::State::Ended:
            return "Ended";
        case SessionWatch::State::Cleared:
            return "Cleared";
        case SessionWatch::State::None:
            break;
    }
    return nullptr;
}

}  // namespace Project_Valdrum
