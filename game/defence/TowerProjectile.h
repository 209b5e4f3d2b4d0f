#pragma once

#include "game/defence/AbstractProjectile.h"

namespace Project_Valdrum {

// A tower's shot: flies straight at the speed set on its template; a hit always kills. A shot
// whose target is gone by the time it arrives hides without touching anyone else.
class TowerProjectile final : public AbstractProjectile {
  public:
    engine::Event<engine::Object*>& OnDealDamage() override { return _onDealDamage; }
    engine::Event<engine::Object*>& OnHide() override { return _onHide; }

    static void Describe(engine::TypeBuilder<TowerProjectile>& b);

  protected:
    // Straight toward the destination by at most speed × dt, never past it.
    void Move(float dt) override;
    // Kills the target if it is still in play and alive; otherwise hides.
    void DealDamage() override;

  private:
    engine::Event<engine::Object*> _onDealDamage;
    engine::Event<engine::Object*> _onHide;
};

}  // namespace Project_Valdrum
