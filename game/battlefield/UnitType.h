#pragma once

#include <optional>
#include <string>

#include "game/contracts/IUnitType.h"
#include "game/values/efloat.h"
#include "game/values/eint.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class UnitInfo;

// One unit type of the catalogue. The four authored numbers are read once, on first use, into
// scrambled copies kept on this shared record: later reads never see the authored field again.
class UnitType : public IUnitType {
  public:
    UnitType() = default;
    UnitType(BonusTypes bonusType, int initialCount, int incomeCount, float incomeTime, float speed,
             bool createHUD = true);

    // Empty when no visual record is linked; so is IconID.
    const std::string& NameKey() const override;
    const std::string& IconID() const override;
    BonusTypes BonusType() const override { return bonusType; }
    int Income() const override;
    float IncomeTime() const override;
    // 0 when no visual record is linked; so is LineDistance, and IgnoreRoads is false.
    int CountInLine() const override;
    bool IgnoreRoads() const override;
    float LineDistance() const override;
    int InitialCount() const override;
    float Speed() const override;
    bool CreateHUD() const override { return _createHUD; }
    int Health() const override { return 100; }
    int Power() const override { return 100; }
    // 2 for an ATTACK type in a siege, else 1.
    int GetPowerModifier(BattleTypes type) const override;
    // 2 for a DEFENCE type defending and a ROAD type fighting on a road, else 1.
    int GetHealthModifier(BattleTypes type) const override;

    // Links the visual record; none is allowed.
    void SetInfo(UnitInfo* info) { _info = info; }
    UnitInfo* Info() const { return _info; }

    static void Describe(engine::TypeBuilder<UnitType>& b);

  private:
    BonusTypes bonusType = BonusTypes::ATTACK;
    int _initialCount = 40;
    mutable std::optional<Quillet::SmartVariables::eint> initialCount;
    int _incomeCount = 5;
    mutable std::optional<Quillet::SmartVariables::eint> incomeCount;
    float _incomeTime = 10.0f;
    mutable std::optional<Quillet::SmartVariables::efloat> incomeTime;
    float _speed = 0.3f;
    mutable std::optional<Quillet::SmartVariables::efloat> speed;
    bool _createHUD = true;
    UnitInfo* _info = nullptr;
};

}  // namespace Project_Valdrum
