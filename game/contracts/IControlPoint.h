#pragma once

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "game/contracts/GameTypes.h"
#include "game/contracts/OwnerTypes.h"

namespace Project_Valdrum {

class IPlayer;
class IUnitType;

// A capturable point of the map: castle, village or tower.
// Implementers derive from it virtually (see GameTypes.h): ICastle extends it.
class IControlPoint {
  public:
    virtual ~IControlPoint() = default;

    // The kind of owner the point is authored to start with.
    virtual OwnerTypes InitialOwner() const = 0;
    // What the point produces; nullptr when it produces nothing of its own.
    virtual IUnitType* UnitProduces() const = 0;
    // Authored starting garrison of a neutral point.
    virtual int InitialUnitsCount() const = 0;
    // nullptr until the session assigns the points.
    virtual IPlayer* Owner() const = 0;
    virtual int Level() const = 0;
    // Garrison units spent to start the next upgrade.
    virtual int LevelUpCost() const = 0;
    // True while a timed upgrade runs.
    virtual bool UpgradeInProgress() const = 0;
    // The units held by the point, owned by it; nullptr until the session assigns the points.
    virtual ControlPointGarrison* Garrison() const = 0;
    // Raised with the number of units a production cycle added.
    virtual engine::Event<engine::Object*, int>& OnIncome() = 0;
    // Raised with the new owner after the owner changed.
    virtual engine::Event<engine::Object*, IPlayer*>& OnChangeOwner() = 0;
    // Raised with the new level after a level-up.
    virtual engine::Event<engine::Object*, int>& OnLevelUp() = 0;
    // A new garrison of that unit type and count.
    virtual void SetGarrison(IUnitType* unit, int initialCount) = 0;
    // Raises OnChangeOwner and publishes the owner change on the battle bus.
    virtual void SetOwner(IPlayer* owner) = 0;
};

}  // namespace Project_Valdrum
