#pragma once

#include <string>

#include "game/pools/HUDObjectPool.h"
#include "game/presentation/HUDCastleHealth.h"

namespace Project_Valdrum {

// The castles' health bars, made from the templates of "Prefabs/HUD/CastleHealth" and asked for as
// "HUDCastleHealth".
class HUDCastleHealthPool final : public HUDObjectPool<HUDCastleHealth> {
  public:
    static constexpr const char* CONTROL_POINTS_HUD_FOLDER = "Prefabs/HUD/CastleHealth";

  protected:
    ReferenceMap CreateReferenceMap() override;

  private:
    void LoadCastleHealthFromFolder(const std::string& resourcesFolder, ReferenceMap& map);
};

}  // namespace Project_Valdrum
