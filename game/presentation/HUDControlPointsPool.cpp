/*
 * Builds the map of control point plate templates by handing one fixed resources folder and an
 * empty map to the base pool's folder loader.
 */
#include "game/presentation/HUDControlPointsPool.h"

namespace Project_Valdrum {

HUDControlPointsPool::ReferenceMap HUDControlPointsPool::CreateReferenceMap() {
    ReferenceMap map;
    LoadControlPointsHUDFromFolder(CONTROL_POINTS_HUD_FOLDER, map);
    return map;
}

void HUDControlPointsPool::LoadControlPointsHUDFromFolder(const std::string& resourcesFolder,
                                                          ReferenceMap& map) {
    loadFromFolder(resourcesFolder, map);
}

}  // namespace Project_Valdrum
