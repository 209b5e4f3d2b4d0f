#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "game/battlefield/BasePlayer.h"

namespace Project_Valdrum {

class AiController;

// A computer side. Its decisions are made by an AiController on a scene object of its own, made
// through the running scene's container; Dispose (or the end of the player) removes it.
class AiPlayer final : public BasePlayer {
  public:
    AiPlayer(double actionInterval, ColorRGBA color, ISessionManager* sessionManager,
             Events::IEventBus* battleEventsBus);
    ~AiPlayer() override;

    OwnerTypes Type() const override { return OwnerTypes::AI; }
    // None when the scene had no container to make it, or once disposed.
    AiController* Controller() const { return _aiController.Get(); }
    // Destroys the controller's scene object, which ends the controller.
    void Dispose();

  private:
    engine::WeakRef<AiController> _aiController;
    engine::WeakRef<engine::GameObject> _aiControllerObject;
};

}  // namespace Project_Valdrum
