#pragma once

#include "game/contracts/GameTypes.h"
#include "game/contracts/ICommonEvent.h"

namespace Project_Valdrum::Events {

// A group's first unit has just left; published before that unit's CreateUnitEvent.
class CreateUnitsGroupEvent final : public ICommonEvent {
  public:
    explicit CreateUnitsGroupEvent(UnitsGroup* group) : _group(group) {}

    UnitsGroup* Group() const { return _group; }
    void SetGroup(UnitsGroup* group) { _group = group; }

  private:
    UnitsGroup* _group;
};

}  // namespace Project_Valdrum::Events
