/*
 * Carries references to scene objects from authored data into container bindings. Describe ties
 * each data key to a pointer field, and InstallBindings later reads those fields to find the pool
 * on each object.
 */
#pragma once

#include "engine/di/Installer.h"
#include "engine/resources/TypeBuilder.h"

namespace engine {
class GameObject;
}

namespace Project_Valdrum {

// The pools of the battle scene, each the pool component on an authored scene object. An object
// without its pool leaves the binding without an instance.
class PoolsInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    // The strings are the keys under which the data names the fields, so renaming one here means
    // changing the data too. A new pool needs a field, an entry here and a Bind line in
    // InstallBindings.
    static void Describe(engine::TypeBuilder<PoolsInstaller>& b) {
        b.Field("_hudTextsPool", &PoolsInstaller::_hudTextsPool)
            .Field("_hudControlPointsPool", &PoolsInstaller::_hudControlPointsPool)
            .Field("_hudCastleHealthPool", &PoolsInstaller::_hudCastleHealthPool)
            .Field("_battleProjectorsPool", &PoolsInstaller::_battleProjectorsPool)
            .Field("_towerProjectilesPool", &PoolsInstaller::_towerProjectilesPool)
            .Field("_unitsPool", &PoolsInstaller::_unitsPool)
            .Field("_hudUnitsGroupPool", &PoolsInstaller::_hudUnitsGroupPool)
            .Field("_upgradeFXPool", &PoolsInstaller::_upgradeFXPool);
    }

  private:
    // These point at objects of the scene and do not own them. Each stays null unless authored
    // data sets it.
    engine::GameObject* _hudTextsPool = nullptr;
    engine::GameObject* _hudControlPointsPool = nullptr;
    engine::GameObject* _hudCastleHealthPool = nullptr;
    engine::GameObject* _battleProjectorsPool = nullptr;
    engine::GameObject* _towerProjectilesPool = nullptr;
    engine::GameObject* _unitsPool = nullptr;
    engine::GameObject* _hudUnitsGroupPool = nullptr;
    engine::GameObject* _upgradeFXPool = nullptr;
};

}  // namespace Project_Valdrum
