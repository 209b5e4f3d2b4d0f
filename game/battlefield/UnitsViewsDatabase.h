#pragma once

#include <utility>
#include <vector>

#include "engine/resources/TypeBuilder.h"
#include "game/battlefield/UnitInfo.h"

namespace Project_Valdrum {

// Every unit type's visual record. Order matters: a lookup by bonus takes the first match.
class UnitsViewsDatabase {
  public:
    UnitsViewsDatabase() = default;
    explicit UnitsViewsDatabase(std::vector<UnitInfo> units) : units(std::move(units)) {}

    const std::vector<UnitInfo>& Units() const { return units; }
    std::vector<UnitInfo>& Units() { return units; }

    static void Describe(engine::TypeBuilder<UnitsViewsDatabase>& b) {
        b.Field("units", &UnitsViewsDatabase::units);
    }

  private:
    std::vector<UnitInfo> units;
};

}  // namespace Project_Valdrum
