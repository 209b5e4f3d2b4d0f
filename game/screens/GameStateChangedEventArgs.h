#pragma once

#include "game/contracts/GameStates.h"

namespace Project_Valdrum {

// What a Pause or an Unpause changed: the state before and the state after, which may be the
// same (pausing a paused game).
class GameStateChangedEventArgs {
  public:
    GameStateChangedEventArgs(GameStates previous, GameStates next)
        : _previous(previous), _next(next) {}

    GameStates Previous() const { return _previous; }
    GameStates Next() const { return _next; }

  private:
    GameStates _previous;
    GameStates _next;
};

}  // namespace Project_Valdrum
