#pragma once

#include "engine/di/Installer.h"

namespace Project_Valdrum::Tests {

// The managers of self-play: the same as normal play, with the fast clock and the session
// manager that pits two computer players against each other.
class TestManagersInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;
};

}  // namespace Project_Valdrum::Tests
