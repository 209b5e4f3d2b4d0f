/*
 * Builds the reference map for the group icons by passing an empty map and the icons' folder to
 * the inherited loader.
 */
#include "game/presentation/HUDUnitsGroupPool.h"

namespace Project_Valdrum {

HUDUnitsGroupPool::ReferenceMap HUDUnitsGroupPool::CreateReferenceMap() {
    ReferenceMap map;
    LoadUnitsGroupHUDFromFolder(UNITS_GROUP_HUD_FOLDER, map);
    return map;
}

void HUDUnitsGroupPool::LoadUnitsGroupHUDFromFolder(const std::string& resourcesFolder,
                                                    ReferenceMap& map) {
    loadFromFolder(resourcesFolder, map);
}

}  // namespace Project_Valdrum
