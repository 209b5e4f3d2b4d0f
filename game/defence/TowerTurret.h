#pragma once

#include <optional>

#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "game/contracts/GameTypes.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class TowerShootingArea;
class UnitInGroup;

// The part of a tower that turns: it faces the spot where its range last picked a target, not
// the target as it walks on.
class TowerTurret : public engine::Component {
  public:
    // The spot faced, or none.
    const std::optional<Vec3>& LookTarget() const { return lookTarget; }

    static void Describe(engine::TypeBuilder<TowerTurret>& b);

  protected:
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    void handleChangeTarget(engine::Object* sender, UnitInGroup* target);

    TowerShootingArea* _shootingArea = nullptr;
    engine::WeakRef<TowerShootingArea> _listening;
    std::optional<Vec3> lookTarget;
};

}  // namespace Project_Valdrum
