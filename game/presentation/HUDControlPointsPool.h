#pragma once

#include <string>

#include "game/pools/HUDObjectPool.h"
#include "game/presentation/HUDControlPoint.h"

namespace Project_Valdrum {

// The points' plates, made from the templates of "Prefabs/HUD/ControlPoints" and asked for as
// "HUDControlPoint".
class HUDControlPointsPool final : public HUDObjectPool<HUDControlPoint> {
  public:
    static constexpr const char* CONTROL_POINTS_HUD_FOLDER = "Prefabs/HUD/ControlPoints";

  protected:
    ReferenceMap CreateReferenceMap() override;

  private:
    void LoadControlPointsHUDFromFolder(const std::string& resourcesFolder, ReferenceMap& map);
};

}  // namespace Project_Valdrum
