#pragma once

#include "game/core/BaseSessionManager.h"

namespace Project_Valdrum::Tests {

// Self-play: two computer players and the neutral side, the points assigned at once, and a new
// session as soon as one ends, without end.
class TestSessionManager final : public BaseSessionManager {
  public:
    static constexpr float AI_ACTION_INTERVAL = 0.5f;

    void StartSession() override;
    void EndSession(IPlayer* winner) override;

  protected:
    PlayerList CreatePlayers() override;
};

}  // namespace Project_Valdrum::Tests
