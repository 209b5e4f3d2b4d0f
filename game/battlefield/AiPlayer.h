#pragma once

#include "engine/core/Tracked.h"
#include "game/battlefield/BasePlayer.h"
#include "game/contracts/IAiController.h"

namespace Project_Valdrum {

// A computer side. Its decisions are made by a controller on a scene object of its own, made
// through the running scene's container; Dispose (or the end of the player) removes it.
class AiPlayer final : public BasePlayer {
  public:
    AiPlayer(double actionInterval, ColorRGBA color, ISessionManager* sessionManager,
             Events::IEventBus* battleEventsBus);
    ~AiPlayer() override;

    OwnerTypes Type() const override { return OwnerTypes::AI; }
    // None when the scene had no container to make it, or once disposed.
    IAiController* Controller() const { return _aiController.Get(); }
    // Destroys the controller's scene object, which ends the controller.
    void Dispose();

  private:
    engine::Tracked<IAiController> _aiController;
};

}  // namespace Project_Valdrum
