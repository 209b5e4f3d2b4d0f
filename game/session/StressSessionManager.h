#pragma once

#include "game/session/BaseSessionManager.h"

namespace Project_Valdrum {

// The stress battle: the human side and one computer player, neither of them played (the
// scene's driver sends their groups), on the stress location, and a new session as soon as one
// ends, without end. The human side plays the first unit type a computer player may play, the
// computer side the second.
class StressSessionManager final : public BaseSessionManager {
  public:
    static constexpr const char* STRESS_LOCATIONS_FOLDER = "Prefabs/Stress";

    void StartSession() override;
    void EndSession(IPlayer* winner) override;

  protected:
    PlayerList CreatePlayers() override;
    const char* locationsFolder() const override { return STRESS_LOCATIONS_FOLDER; }
};

}  // namespace Project_Valdrum
