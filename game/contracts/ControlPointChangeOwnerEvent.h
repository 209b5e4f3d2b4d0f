#pragma once

#include "game/contracts/ICommonEvent.h"

namespace Project_Valdrum {
class IControlPoint;
class IPlayer;
}  // namespace Project_Valdrum

namespace Project_Valdrum::Events {

// A point changed hands, the first assignment of a session included (previous owner nullptr).
// Listeners only need the fact; the values travel along unread.
class ControlPointChangeOwnerEvent final : public ICommonEvent {
  public:
    ControlPointChangeOwnerEvent(IControlPoint* controlPoint, IPlayer* previousOwner,
                                 IPlayer* newOwner)
        : _controlPoint(controlPoint), _previousOwner(previousOwner), _newOwner(newOwner) {}

  private:
    IControlPoint* _controlPoint;
    IPlayer* _previousOwner;
    IPlayer* _newOwner;
};

}  // namespace Project_Valdrum::Events
