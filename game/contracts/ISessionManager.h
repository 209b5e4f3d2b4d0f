#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "game/contracts/GameTypes.h"

namespace Project_Valdrum {

class IPlayer;
class IUnitType;

// The life of a session: players and location in, unit choice, end, clearing away.
class ISessionManager {
  public:
    virtual ~ISessionManager() = default;

    // The running session's players in creation order (human first in normal play); empty
    // before the first session and after a clear. The session manager owns them.
    virtual const std::vector<IPlayer*>& Players() const = 0;
    // The running session's location instance.
    virtual AbstractLocation* CurrentLocation() const = 0;
    // Raised with the chosen unit type once the human has it and the points are assigned.
    virtual engine::Event<engine::Object*, IUnitType*>& OnPlayerSelectUnit() = 0;
    // Raised with the winner when a session ends; nullptr for a draw.
    virtual engine::Event<engine::Object*, IPlayer*>& OnSessionEnd() = 0;
    // Raised once the players and the location of a new session exist.
    virtual engine::Event<engine::Object*>& OnSessionStart() = 0;
    // Clears and drops the players and destroys the location instance.
    virtual void ClearSession() = 0;
    // Ends the running session; nullptr is a draw.
    virtual void EndSession(IPlayer* winner) = 0;
    // Gives the human its unit type, assigns the control points, raises OnPlayerSelectUnit.
    virtual void SetHumanPlayerUnit(IUnitType* unit) = 0;
    // Creates the players and the next location, raises OnSessionStart.
    virtual void StartSession() = 0;
};

}  // namespace Project_Valdrum
