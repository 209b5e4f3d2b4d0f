/*
 * Stands in for the session by turning each command straight into its event: starting, ending and
 * choosing a unit raise the matching notification at once, with this object as the sender. No
 * session state is kept between calls, so nothing checks their order, and ending twice notifies
 * twice.
 */
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "game/contracts/ISessionManager.h"

namespace valdrum_test {

// A session manager that only raises its notifications when told to, with the players and the
// location the test gives it.
class FakeSessionManager : public engine::Object, public Project_Valdrum::ISessionManager {
  public:
    const std::vector<Project_Valdrum::IPlayer*>& Players() const override { return players; }
    Project_Valdrum::AbstractLocation* CurrentLocation() const override { return location; }
    engine::Event<engine::Object*, Project_Valdrum::IUnitType*>& OnPlayerSelectUnit() override {
        return selectUnit;
    }
    engine::Event<engine::Object*, Project_Valdrum::IPlayer*>& OnSessionEnd() override {
        return sessionEnd;
    }
    engine::Event<engine::Object*>& OnSessionStart() override { return sessionStart; }
    void ClearSession() override {}
    void EndSession(Project_Valdrum::IPlayer* winner) override { sessionEnd.Raise(this, winner); }
    // Only announces the choice; no player in the list has its unit type changed.
    void SetHumanPlayerUnit(Project_Valdrum::IUnitType* unit) override {
        selectUnit.Raise(this, unit);
    }
    void StartSession() override { sessionStart.Raise(this); }

    // Plain pointers, not owned here: the test keeps the players and the location alive while they
    // are in use.
    std::vector<Project_Valdrum::IPlayer*> players;
    Project_Valdrum::AbstractLocation* location = nullptr;
    engine::Event<engine::Object*, Project_Valdrum::IUnitType*> selectUnit;
    engine::Event<engine::Object*, Project_Valdrum::IPlayer*> sessionEnd;
    engine::Event<engine::Object*> sessionStart;
};

}  // namespace valdrum_test
