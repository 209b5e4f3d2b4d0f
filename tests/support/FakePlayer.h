#pragma once

#include "engine/core/Object.h"
#include "game/contracts/IPlayer.h"

namespace valdrum_test {

// A side of the battle that is nothing but an owner to compare and a colour to wear.
class FakePlayer : public engine::Object, public Project_Valdrum::IPlayer {
  public:
    explicit FakePlayer(Project_Valdrum::OwnerTypes type) : type(type) {}

    void SetIsGameOwner(bool) override {}
    Project_Valdrum::OwnerTypes Type() const override { return type; }
    Project_Valdrum::IUnitType* UnitType() const override { return unitType; }
    void SetUnitType(Project_Valdrum::IUnitType* value) override { unitType = value; }
    Project_Valdrum::ColorRGBA Color() const override { return color; }
    int UnitsCount() const override { return 0; }
    int UnitsMaxCount() const override { return 200; }
    void Clear() override {}

    Project_Valdrum::OwnerTypes type;
    Project_Valdrum::IUnitType* unitType = nullptr;
    Project_Valdrum::ColorRGBA color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace valdrum_test
