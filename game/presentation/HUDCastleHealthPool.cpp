/*
 * Builds the map of castle health bar templates by handing one fixed resources folder and an empty
 * map to the base pool's folder loader.
 */
#include "game/presentation/HUDCastleHealthPool.h"

namespace Project_Valdrum {

HUDCastleHealthPool::ReferenceMap HUDCastleHealthPool::CreateReferenceMap() {
    ReferenceMap map;
    LoadCastleHealthFromFolder(CONTROL_POINTS_HUD_FOLDER, map);
    return map;
}

void HUDCastleHealthPool::LoadCastleHealthFromFolder(const std::string& resourcesFolder,
                                                     ReferenceMap& map) {
    loadFromFolder(resourcesFolder, map);
}

}  // namespace Project_Valdrum
