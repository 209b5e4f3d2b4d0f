#pragma once

#include "game/contracts/GameTypes.h"

namespace Project_Valdrum {

// Makes the single marching units of a group.
class IUnitsFactory {
  public:
    virtual ~IUnitsFactory() = default;

    // One unit of the group's unit type from the unit pool, placed at position.
    virtual UnitInGroup* CreateUnit(UnitsGroup* group, Vec3 position) = 0;
};

}  // namespace Project_Valdrum
