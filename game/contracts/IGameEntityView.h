#pragma once

namespace Project_Valdrum {

class IPlayer;

// The visible body of a game entity.
// Implementers derive from it virtually (see GameTypes.h): IControlPointView extends it.
class IGameEntityView {
  public:
    virtual ~IGameEntityView() = default;

    // Shows the entity in the new owner's colour.
    virtual void SetOwner(IPlayer* newOwner) = 0;
};

}  // namespace Project_Valdrum
