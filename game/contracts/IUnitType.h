#pragma once

#include <string>

#include "game/contracts/BattleTypes.h"
#include "game/contracts/BonusTypes.h"
#include "game/contracts/GameTypes.h"

namespace Project_Valdrum {

// One unit type of the catalogue: what a point produces and what marches.
class IUnitType {
  public:
    virtual ~IUnitType() = default;

    // Localization key of the type's name; also the pool key of its marching unit.
    // Empty when the type has no visual record.
    virtual const std::string& NameKey() const = 0;
    // Sprite name of the type's icon; empty when the type has no visual record.
    virtual const std::string& IconID() const = 0;
    virtual BonusTypes BonusType() const = 0;
    // Units produced per production cycle.
    virtual int Income() const = 0;
    // Seconds per production cycle.
    virtual float IncomeTime() const = 0;
    // Units that leave a point side by side in one wave.
    virtual int CountInLine() const = 0;
    // Groups of this type march straight across, off the roads.
    virtual bool IgnoreRoads() const = 0;
    // Spacing factor of a wave.
    virtual float LineDistance() const = 0;
    // Units a player, or an owned point, of this type starts with.
    virtual int InitialCount() const = 0;
    // Walking speed of a marching unit.
    virtual float Speed() const = 0;
    // Whether groups of this type get an overlay plate.
    virtual bool CreateHUD() const = 0;
    // Health of one unit.
    virtual int Health() const = 0;
    // Attack power of one unit.
    virtual int Power() const = 0;
    // Multiplier on power for the given kind of fight.
    virtual int GetPowerModifier(BattleTypes type) const = 0;
    // Multiplier on health for the given kind of fight.
    virtual int GetHealthModifier(BattleTypes type) const = 0;
};

}  // namespace Project_Valdrum
