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

    // Whether the owner is the human: the test is on the class, and nobody is not the human.
    static bool Is(const IPlayer* owner) { return dynamic_cast<const HumanPlayer*>(owner); }
};

}  // namespace Project_Valdrum
