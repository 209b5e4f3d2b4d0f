#pragma once

#include <memory>

#include "game/contracts/IUnitGroupsFactory.h"

namespace Project_Valdrum {

class ISessionManager;
class IUnitsFactory;
class UnitsPool;

namespace Events {
class IEventBus;
}  // namespace Events

// Sends groups out: each on a new object of the unit pool's scene, at the world origin.
class UnitGroupsFactory final : public IUnitGroupsFactory {
  public:
    // Argument-null errors "unitsPool", "unitsFactory", "battleEventsBus", "sessionManager".
    UnitGroupsFactory(UnitsPool* unitsPool, IUnitsFactory* unitsFactory,
                      Events::IEventBus* battleEventsBus, ISessionManager* sessionManager);

    IUnitsGroup* Create(IPlayer* owner, IUnitType* unit, std::unique_ptr<IPath> path,
                        int count) override;

  private:
    UnitsPool* _unitsPool;
    IUnitsFactory* _unitsFactory;
    Events::IEventBus* _battleEventsBus;
    ISessionManager* _sessionManager;
};

}  // namespace Project_Valdrum
