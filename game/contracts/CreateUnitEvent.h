#pragma once

#include "game/contracts/GameTypes.h"
#include "game/contracts/ICommonEvent.h"

namespace Project_Valdrum::Events {

// A marching unit has just left its point.
class CreateUnitEvent final : public ICommonEvent {
  public:
    explicit CreateUnitEvent(UnitInGroup* unit) : _unit(unit) {}

    UnitInGroup* Unit() const { return _unit; }

  private:
    UnitInGroup* _unit;
};

}  // namespace Project_Valdrum::Events
