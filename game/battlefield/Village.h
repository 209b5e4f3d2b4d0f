#pragma once

#include "game/battlefield/ControlPoint.h"
#include "game/contracts/BonusTypes.h"

namespace Project_Valdrum {

class UnitsDataBase;

// A village produces a unit type of its own, chosen by bonus when the level is authored. Its
// five levels raise its capacity and defence, and from level 3 on shorten its cycle.
class Village final : public ControlPoint {
  public:
    void Inject(engine::Container& c) override;
    void Construct(UnitsDataBase* unitsDataBase);

    Quillet::SmartVariables::eint MAX_LEVEL() const override { return 5; }
    // The first unit type of the data base with the village's bonus, looked up until found.
    IUnitType* UnitProduces() const override;

    static void Describe(engine::TypeBuilder<Village>& b);

  protected:
    // 5 + 5 × level.
    void recalcGarrisonCap() override;
    // 1 / (level - 1) from level 2 on, else 1.
    void recalcUnitProduceModifier() override;

  private:
    BonusTypes _unitProduces = BonusTypes::NONE;
    mutable IUnitType* _unit = nullptr;
    UnitsDataBase* _unitsDataBase = nullptr;
};

}  // namespace Project_Valdrum
