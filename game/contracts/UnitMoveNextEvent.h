#pragma once

#include "game/contracts/GameTypes.h"
#include "game/contracts/ICommonEvent.h"

namespace Project_Valdrum::Events {

// A marching unit moved on to the next position of its path.
class UnitMoveNextEvent final : public ICommonEvent {
  public:
    explicit UnitMoveNextEvent(UnitInGroup* unit) : _unit(unit) {}

    UnitInGroup* Unit() const { return _unit; }

  private:
    UnitInGroup* _unit;
};

}  // namespace Project_Valdrum::Events
