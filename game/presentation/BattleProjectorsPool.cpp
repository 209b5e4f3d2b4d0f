/*
 * Supplies the marker pool's templates from a single folder when the base pool's Awake asks for
 * them.
 */
#include "game/presentation/BattleProjectorsPool.h"

namespace Project_Valdrum {

BattleProjectorsPool::ReferenceMap BattleProjectorsPool::CreateReferenceMap() {
    // Filled locally, so a failed load throws before the pool's own map is replaced.
    ReferenceMap map;
    LoadBattleProjectorFromFolder(BATTLE_PROJECTORS_FOLDER, map);
    return map;
}

void BattleProjectorsPool::LoadBattleProjectorFromFolder(const std::string& resourcesFolder,
                                                         ReferenceMap& map) {
    loadFromFolder(resourcesFolder, map);
}

}  // namespace Project_Valdrum
