#pragma once

#include "engine/di/Installer.h"

namespace Project_Valdrum {

// The managers of the stress battle: those of normal play, with the session manager that
// plays the stress location without end.
class StressManagersInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;
};

}  // namespace Project_Valdrum
