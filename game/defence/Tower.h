#pragma once

#include <vector>

#include "engine/core/Tracked.h"
#include "engine/core/WeakRef.h"
#include "engine/events/Event.h"
#include "game/battlefield/ControlPoint.h"
#include "game/values/efloat.h"
#include "game/values/eint.h"

namespace Project_Valdrum {

class ISessionManager;
class TowerProjectile;
class TowerProjectilePool;
class TowerShootingArea;
class UnitInGroup;

// The point that produces nothing and shoots instead: on every clock tick it reloads, and while
// its range holds a hostile unit it fires a projectile at it whenever it is ready. Two levels;
// the second reloads faster and defends better. Its garrison holds one unit.
class Tower final : public ControlPoint {
  public:
    static constexpr int LEVEL_UP_COST = 25;
    static constexpr int DAMAGE = 100;
    // The shot leaves this far above the tower's foot.
    static constexpr float SHOT_HEIGHT = 0.1f;
    static constexpr float TICK_STEP = 0.1f;
    static constexpr const char* PROJECTILE_NAME = "TowerProjectile";

    void Inject(engine::Container& c) override;
    // Argument-null errors "towerProjectilePool", "sessionManager".
    void Construct(TowerProjectilePool* towerProjectilePool, ISessionManager* sessionManager);

    Quillet::SmartVariables::eint MAX_LEVEL() const override { return 2; }
    IUnitType* UnitProduces() const override { return nullptr; }
    int LevelUpCost() const override { return LEVEL_UP_COST; }
    // A tower garrison of that unit type and count, capacity 1; the production cycle is left
    // alone, as a tower never produces.
    void SetGarrison(IUnitType* unit, int initialCount) override;

    TowerShootingArea* ShootingArea() const { return shootingArea; }
    virtual Quillet::SmartVariables::eint Damage() const { return _damage; }
    virtual Quillet::SmartVariables::efloat ShootDelay() const { return _shootDelay; }
    // Seconds of reloading done toward the next shot.
    Quillet::SmartVariables::efloat ShootProgress() const { return _shootProgress; }
    // Raised after every shot.
    virtual engine::Event<engine::Object*>& OnShoot() { return _onShoot; }
    // The projectiles in flight that this tower fired, oldest first.
    const std::vector<engine::WeakRef<TowerProjectile>>& ActiveProjectiles() const {
        return activeProjectiles;
    }

    static void Describe(engine::TypeBuilder<Tower>& b);

  protected:
    // Starts ready to fire and listens to its range and the clock instead of producing.
    void SubscribeToActions() override;
    // The point's level steps, then the reload time of the level.
    void SetLevel(int value) override;
    void recalcGarrisonCap() override;
    // Never used: a tower never produces.
    void recalcUnitProduceModifier() override {}
    // level × 0.5 + 1.
    void recalcDefenceModifier() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    // 1.0 s at level 1, 0.7 s at level 2; the share of the wait already done carries over.
    void recalcShootDelay();
    void handleTick(engine::Object* sender, float secondsFromStart);
    void handleNewTarget(engine::Object* sender, UnitInGroup* target);
    void shoot();
    void handleDealDamage(engine::Object* sender);
    void handleHide(engine::Object* sender);
    void RemoveProjectile(TowerProjectile* projectile);
    void handleSessionEnd(engine::Object* sender, IPlayer* winner);
    // Stops listening to the range, the clock and the session; every projectile in flight goes
    // back to the pool.
    void stopShooting();
    void returnProjectiles();

    TowerShootingArea* shootingArea = nullptr;
    Quillet::SmartVariables::eint _damage = DAMAGE;
    Quillet::SmartVariables::efloat _shootProgress = 1.0f;
    Quillet::SmartVariables::efloat _shootDelay = 1.2f;
    engine::WeakRef<TowerProjectilePool> _projectilePool;
    // The session manager is a scene component: at the end of a scene it may go first.
    engine::Tracked<ISessionManager> _sessionManager;
    bool _shooting = false;
    std::vector<engine::WeakRef<TowerProjectile>> activeProjectiles;
    engine::Event<engine::Object*> _onShoot;
};

}  // namespace Project_Valdrum
