#pragma once

#include "engine/di/Installer.h"

namespace Project_Valdrum {

// The computer players' decision makers: a new one for each request.
class AiInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;
};

}  // namespace Project_Valdrum
