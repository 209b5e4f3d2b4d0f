/*
 * Both calls record the state and set the time scale before raising the event, so listeners find
 * the change already made; a repeated call is reported too.
 */
#include "game/screens/PauseManager.h"

#include "engine/scene/Runtime.h"

namespace Project_Valdrum {

void PauseManager::Pause() {
    setState(GameStates::Pause, 0.0f);
}

void PauseManager::Unpause() {
    setState(GameStates::InProgress, 1.0f);
}

void PauseManager::setState(GameStates next, float timeScale) {
    const GameStates previous = _currentState;
    _currentState = next;
    runtime().GetTime().SetTimeScale(timeScale);
    _onGameStateChange.Raise(this, GameStateChangedEventArgs(previous, next));
}

}  // namespace Project_Valdrum
