#pragma once

#include "game/session/BaseSessionManager.h"

namespace Project_Valdrum {

// Normal play: the human, one computer player of a random unit type, the neutral side.
class SessionManager final : public BaseSessionManager {
  public:
    static constexpr float AI_ACTION_INTERVAL_MIN = 2.5f;
    static constexpr float AI_ACTION_INTERVAL_MAX = 8.5f;

  protected:
    PlayerList CreatePlayers() override;
};

}  // namespace Project_Valdrum
