#pragma once

#include "game/session/BaseSessionManager.h"

namespace Project_Valdrum::Tests {

// Self-play: two computer players and the neutral side, the points assigned at once, and a new
// session as soon as one ends, without end. The locations are made for a human against the
// computer, so the first computer player takes the human side's points and the second the
// computer side's.
class TestSessionManager final : public BaseSessionManager {
  public:
    static constexpr float AI_ACTION_INTERVAL = 0.5f;

    void StartSession() override;
    void EndSession(IPlayer* winner) override;

    // The owner of the castle whose fall ended the session, read while OnSessionEnd is raised;
    // none when the time ran out.
    IPlayer* RuinedCastleOwner() const { return ruinedCastleOwner; }

  protected:
    PlayerList CreatePlayers() override;
    IPlayer* ownerOfSide(OwnerTypes side) const override;
    // The computer player whose castle did not fall wins.
    void HandleRuin(engine::Object* sender) override;

  private:
    IPlayer* firstPlayer = nullptr;
    IPlayer* secondPlayer = nullptr;
    IPlayer* ruinedCastleOwner = nullptr;
};

}  // namespace Project_Valdrum::Tests
