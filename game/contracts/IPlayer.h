#pragma once

#include "game/contracts/GameTypes.h"
#include "game/contracts/OwnerTypes.h"

namespace Project_Valdrum {

class IUnitType;

// One side of a session: the human, a computer player or the neutral side.
class IPlayer {
  public:
    virtual ~IPlayer() = default;

    // isGameOwner, write only: set on the first player of the session's list. Nothing depends
    // on it.
    virtual void SetIsGameOwner(bool isGameOwner) = 0;
    // Fixed by the player's class.
    virtual OwnerTypes Type() const = 0;
    // The unit type played this session; nullptr for the neutral side.
    virtual IUnitType* UnitType() const = 0;
    virtual void SetUnitType(IUnitType* unitType) = 0;
    virtual ColorRGBA Color() const = 0;
    // Running count of the player's units.
    virtual int UnitsCount() const = 0;
    // The bound on the player's production.
    virtual int UnitsMaxCount() const = 0;
    // Drops the player's battle-bus subscriptions at the end of a session.
    virtual void Clear() = 0;
};

}  // namespace Project_Valdrum
