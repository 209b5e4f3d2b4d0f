#pragma once

#include <optional>

#include "engine/core/WeakRef.h"
#include "game/contracts/OwnerTypes.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace Project_Valdrum {

class BaseSessionManager;
class BaseTimeManager;
class IPlayer;

// Follows the sessions of the battle scene from outside, for headless runs and their state
// dumps: the state of the current session and how the last one ended. It only listens: it
// changes nothing in play. A runtime service; it takes up each battle scene as it is loaded.
class SessionWatch {
  public:
    enum class State { None, Prepared, Running, Ended, Cleared };

    explicit SessionWatch(engine::Runtime& runtime);

    // Of the active battle scene; none in a scene without a session (the boot scene).
    BaseSessionManager* Session() const { return _session.Get(); }
    BaseTimeManager* Clock() const { return _clock.Get(); }

    // None before the first session has started.
    State CurrentState() const;
    // Since the watch took up the current scene.
    int EndedSessions() const { return _endedSessions; }
    // The winner's side of the session that ended last, none for a draw; only while
    // CurrentState() is Ended or Cleared.
    std::optional<OwnerTypes> Winner() const { return _winner; }

  private:
    void takeUp(engine::Scene* scene);

    engine::WeakRef<BaseSessionManager> _session;
    engine::WeakRef<BaseTimeManager> _clock;
    State _state = State::None;
    int _endedSessions = 0;
    std::optional<OwnerTypes> _winner;
};

const char* ToString(SessionWatch::State state);

}  // namespace Project_Valdrum
