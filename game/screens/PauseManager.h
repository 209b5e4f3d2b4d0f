#pragma once

#include "engine/events/Event.h"
#include "game/contracts/GameStates.h"
#include "game/contracts/IPauseManager.h"
#include "game/screens/GameStateChangedEventArgs.h"
#include "game/session/ManagerBehaviour.h"

namespace Project_Valdrum {

// Stops game time and lets it run again: the session clock, marching, projectiles, upgrades
// and every routine that waits in game time stand still while the frame updates and the
// interface go on. Neither call checks the state or counts: the last one wins.
class PauseManager : public ManagerBehaviour, public IPauseManager {
  public:
    void Pause() override;
    void Unpause() override;
    // As the last Pause or Unpause left it; Pause before either.
    GameStates CurrentState() const { return _currentState; }
    // Raised on every Pause and Unpause.
    engine::Event<engine::Object*, GameStateChangedEventArgs>& OnGameStateChange() {
        return _onGameStateChange;
    }

  private:
    void setState(GameStates next, float timeScale);

    GameStates _currentState = GameStates::Pause;
    engine::Event<engine::Object*, GameStateChangedEventArgs> _onGameStateChange;
};

}  // namespace Project_Valdrum
