#pragma once

#include <vector>

#include "engine/resources/TypeBuilder.h"
#include "game/battlefield/UnitType.h"

namespace Project_Valdrum {

// Every unit type of the game. Order matters: a lookup by bonus takes the first match.
class UnitsDataBase {
  public:
    std::vector<UnitType> Units;

    // The first unit type of that bonus, none when there is none.
    UnitType* FirstOfBonus(BonusTypes bonus) {
        for (UnitType& unit : Units) {
            if (unit.BonusType() == bonus) {
                return &unit;
            }
        }
        return nullptr;
    }

    static void Describe(engine::TypeBuilder<UnitsDataBase>& b) {
        b.Field("Units", &UnitsDataBase::Units);
    }
};

}  // namespace Project_Valdrum
