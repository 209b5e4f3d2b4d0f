#pragma once

#include "game/battlefield/BasePlayer.h"

namespace Project_Valdrum {

// The side played on the touch screen.
class HumanPlayer final : public BasePlayer {
  public:
    HumanPlayer(ColorRGBA color, ISessionManager* sessionManager,
                Events::IEventBus* battleEventsBus)
        : BasePlayer(color, sessionManager, battleEventsBus) {
        subscribeToBattle();
    }

    OwnerTypes Type() const override { return OwnerTypes::Human; }
};

}  // namespace Project_Valdrum
