#pragma once

#include "game/battlefield/BasePlayer.h"

namespace Project_Valdrum {

// Holds the points nobody has taken yet. It listens to nothing, so its counters never move.
class NeutralPlayer final : public BasePlayer {
  public:
    NeutralPlayer(ColorRGBA color, ISessionManager* sessionManager,
                  Events::IEventBus* battleEventsBus)
        : BasePlayer(color, sessionManager, battleEventsBus) {}

    OwnerTypes Type() const override { return OwnerTypes::Neutral; }
};

}  // namespace Project_Valdrum
