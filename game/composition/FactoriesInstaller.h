#pragma once

#include "engine/di/Installer.h"

namespace Project_Valdrum {

// The factories, each one shared instance built through its constructor on first demand.
class FactoriesInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;
};

}  // namespace Project_Valdrum
