/*
 * Builds the pool's reference map by having the inherited loader fill an empty one from the texts
 * folder.
 */
#include "game/presentation/HUDTextPool.h"

namespace Project_Valdrum {

HUDTextPool::ReferenceMap HUDTextPool::CreateReferenceMap() {
    ReferenceMap map;
    LoadTextsFromFolder(HUD_TEXTS_FOLDER, map);
    return map;
}

void HUDTextPool::LoadTextsFromFolder(const std::string& resourcesFolder, ReferenceMap& map) {
    loadFromFolder(resourcesFolder, map);
}

}  // namespace Project_Valdrum
