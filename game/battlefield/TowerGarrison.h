#pragma once

#include "game/battlefield/ControlPointGarrison.h"

namespace Project_Valdrum {

// A tower's garrison: on capture it takes the unit type of the captors.
class TowerGarrison : public ControlPointGarrison {
  public:
    TowerGarrison(IUnitType* unit, int initialCount) : ControlPointGarrison(unit, initialCount) {}

    // Count and pool stay as they are; later damage counts in the new unit health.
    void ChangeUnit(IUnitType* unit) { setUnit(unit); }
};

}  // namespace Project_Valdrum
