#pragma once

#include "game/contracts/IUnitsFactory.h"

namespace Project_Valdrum {

class UnitsPool;

namespace Events {
class IEventBus;
}  // namespace Events

// Makes the marching units of groups from the unit pool.
class UnitsFactory final : public IUnitsFactory {
  public:
    // Layer of marching groups and units (towers see them on it).
    static constexpr int UNITS_LAYER = 11;

    // Argument-null errors "pool", "battleEventsBus".
    UnitsFactory(UnitsPool* pool, Events::IEventBus* battleEventsBus);

    // A unit of the group's type under the group's object at `unitPosition`, joined to the
    // group.
    UnitInGroup* CreateUnit(UnitsGroup* group, Vec3 unitPosition) override;

  private:
    UnitsPool* _pool;
    Events::IEventBus* _battleEventsBus;
};

}  // namespace Project_Valdrum
