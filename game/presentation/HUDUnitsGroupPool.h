#pragma once

#include <string>

#include "game/pools/HUDObjectPool.h"
#include "game/presentation/HUDUnitsGroup.h"

namespace Project_Valdrum {

// The marching groups' icons, made from the templates of "Prefabs/HUD/UnitGroups" and asked for as
// "HUDUnitsGroup".
class HUDUnitsGroupPool final : public HUDObjectPool<HUDUnitsGroup> {
  public:
    static constexpr const char* UNITS_GROUP_HUD_FOLDER = "Prefabs/HUD/UnitGroups";

  protected:
    ReferenceMap CreateReferenceMap() override;

  private:
    void LoadUnitsGroupHUDFromFolder(const std::string& resourcesFolder, ReferenceMap& map);
};

}  // namespace Project_Valdrum
