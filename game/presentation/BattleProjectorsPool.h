#pragma once

#include <string>

#include "game/pools/ProjectorObjectsPool.h"
#include "game/presentation/BattleProjector.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

// The ground markers, made from the templates of "Prefabs/Projectors" and asked for as
// "BattleProjector" (battle and swipe markers) and "ShootingAreaProjector" (tower ranges),
// each template with its own idle queue.
class BattleProjectorsPool final : public ProjectorObjectsPool<Projectors::BattleProjector> {
  public:
    static constexpr const char* BATTLE_PROJECTORS_FOLDER = "Prefabs/Projectors";

    static void Describe(engine::TypeBuilder<BattleProjectorsPool>& b) { (void)b; }

  protected:
    ReferenceMap CreateReferenceMap() override;

  private:
    void LoadBattleProjectorFromFolder(const std::string& resourcesFolder, ReferenceMap& map);
};

}  // namespace Project_Valdrum
