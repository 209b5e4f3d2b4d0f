#pragma once

#include "game/contracts/ICommonEvent.h"

namespace Project_Valdrum {
class IControlPoint;
class IPlayer;
}  // namespace Project_Valdrum

namespace Project_Valdrum::Events {

// A point changed hands, the first assignment of a session included (previous owner nullptr).
// Listeners so far only need the fact.
class ControlPointChangeOwnerEvent final : public ICommonEvent {
  public:
    ControlPointChangeOwnerEvent(IControlPoint* controlPoint, IPlayer* previousOwner,
                                 IPlayer* newOwner)
        : _controlPoint(controlPoint), _previousOwner(previousOwner), _newOwner(newOwner) {}

    IControlPoint* ControlPoint() const { return _controlPoint; }
    IPlayer* PreviousOwner() const { return _previousOwner; }
    IPlayer* NewOwner() const { return _newOwner; }

  private:
    IControlPoint* _controlPoint;
    IPlayer* _previousOwner;
    IPlayer* _newOwner;
};

}  // namespace Project_Valdrum::Events
