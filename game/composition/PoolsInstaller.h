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

    static void Describe(engine::TypeBuilder<PoolsInstaller>& b) {
        b.Field("_towerProjectilesPool", &PoolsInstaller::_towerProjectilesPool)
            .Field("_unitsPool", &PoolsInstaller::_unitsPool)
            .Field("_upgradeFXPool", &PoolsInstaller::_upgradeFXPool);
    }

  private:
    engine::GameObject* _towerProjectilesPool = nullptr;
    engine::GameObject* _unitsPool = nullptr;
    engine::GameObject* _upgradeFXPool = nullptr;
};

}  // namespace Project_Valdrum
