/*
 * Fires pooled projectiles at the unit its shooting area has picked, at a pace set by the tower's
 * level. Reload progress builds up on clock ticks, and a shot leaves either on the tick that
 * completes the reload or at once when a target appears while the tower is ready. A projectile
 * stays in activeProjectiles, with two subscriptions on it, until a hit, a hide or the shutdown
 * gives it back to the pool. Session end and destruction share one shutdown path, so that path has
 * to tolerate running twice.
 */
#include "game/defence/Tower.h"

#include <algorithm>

#include "engine/core/MissingComponentException.h"
#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/battlefield/TowerGarrison.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/ITimeManager.h"
#include "game/defence/TowerProjectile.h"
#include "game/defence/TowerProjectilePool.h"
#include "game/defence/TowerShootingArea.h"
#include "game/movement/UnitInGroup.h"

namespace Project_Valdrum {

using Quillet::SmartVariables::efloat;

void Tower::Describe(engine::TypeBuilder<Tower>& b) {
    b.Base<ControlPoint>().Field("shootingArea", &Tower::shootingArea);
}

void Tower::Inject(engine::Container& c) {
    ControlPoint::Inject(c);
    c.Call(*this, &Tower::Construct);
}

// The pool is held weakly, so shoot and both release paths look it up again and check it before
// each use.
void Tower::Construct(TowerProjectilePool* towerProjectilePool, ISessionManager* sessionManager) {
    engine::Require(towerProjectilePool, "towerProjectilePool");
    engine::Require(sessionManager, "sessionManager");
    _projectilePool.Reset(towerProjectilePool);
    _sessionManager.Reset(sessionManager);
    sessionManager->OnSessionEnd().Add(this, &Tower::handleSessionEnd);
}

void Tower::SetGarrison(IUnitType* unit, int initialCount) {
    engine::Require(unit, "unit");
    replaceGarrison(std::make_unique<TowerGarrison>(unit, initialCount));
    listenToGarrison();
    // Comes after the replacement because the cap is set on whatever garrison Garrison() returns
    // at that moment.
    recalcGarrisonCap();
}

void Tower::SubscribeToActions() {
    if (!shootingArea) {
        throw engine::MissingComponentException("The tower '" + gameObject().Path() +
                                                "' has no shooting area (field shootingArea)");
    }
    // Starting with a full reload lets the first target be shot as soon as it appears.
    _shootProgress = static_cast<float>(_shootDelay);
    shootingArea->OnChangeTarget().Add(this, &Tower::handleNewTarget);
    timeManager()->OnTick().Add(this, &Tower::handleTick);
    _shooting = true;
}

// The base goes first, since the new delay is computed from level().
void Tower::SetLevel(int value) {
    ControlPoint::SetLevel(value);
    recalcShootDelay();
}

void Tower::recalcGarrisonCap() {
    Garrison()->SetMaxCount(1);
}

// Level 1 gives 1.5 and level 2 gives 2.0.
void Tower::recalcDefenceModifier() {
    defenceModifier = static_cast<float>(level()) * 0.5f + 1.0f;
}

void Tower::recalcShootDelay() {
    // The share has to be taken before _shootDelay is overwritten. With 0.5 s done of 1.0 s at
    // level 1 it is one half, so at level 2 the progress becomes 0.35 s of 0.7 s.
    const efloat fraction = _shootProgress / static_cast<float>(_shootDelay);
    _shootDelay = static_cast<float>(level() - 1) * -0.3f + 1.0f;
    _shootProgress = _shootDelay * static_cast<float>(fraction);
}

// Hands the tower to its area on every enable; the area drops its earlier subscription itself. A
// missing area is passed over here and reported by SubscribeToActions.
void Tower::OnEnable() {
    if (shootingArea) {
        shootingArea->Construct(this);
    }
}

void Tower::handleTick(engine::Object*, float) {
    _shootProgress = _shootProgress + TICK_STEP;
    if (_shootProgress < _shootDelay) {
        return;
    }
    if (!shootingArea->Target()) {
        // Held at exactly one full reload while there is nothing to shoot, so a long wait stores
        // one shot and no more, and handleNewTarget finds the tower ready.
        _shootProgress = static_cast<float>(_shootDelay);
        return;
    }
    shoot();
}

// The area raises this with no target too; shoot then reads an empty Target() and returns without
// spending the reload.
void Tower::handleNewTarget(engine::Object*, UnitInGroup*) {
    if (_shootProgress >= _shootDelay) {
        shoot();
    }
}

void Tower::shoot() {
    UnitInGroup* target = shootingArea->Target();
    if (!target) {
        return;
    }
    TowerProjectilePool* pool = _projectilePool.Get();
    if (!pool) {
        return;  // the scene is going
    }
    // Reset only once both a target and the pool are known to be there, so an attempt that fails
    // costs no reload.
    _shootProgress = 0.0f;
    TowerProjectile* projectile = pool->Obtain(PROJECTILE_NAME);
    const Vec3 from = transform().Position() + Vec3(0.0f, SHOT_HEIGHT, 0.0f);
    projectile->Construct(Owner(), _damage, from, &target->transform());
    projectile->OnDealDamage().Add(this, &Tower::handleDealDamage);
    projectile->OnHide().Add(this, &Tower::handleHide);
    activeProjectiles.emplace_back(projectile);
    _onShoot.Raise(this);
}

void Tower::handleDealDamage(engine::Object* sender) {
    RemoveProjectile(static_cast<TowerProjectile*>(sender));
}

void Tower::handleHide(engine::Object* sender) {
    RemoveProjectile(static_cast<TowerProjectile*>(sender));
}

// Common end of a shot, whether it hit or hid. Both subscriptions are dropped before the release,
// because the pool can hand the same instance out again and stale handlers would then answer for a
// later shot.
void Tower::RemoveProjectile(TowerProjectile* projectile) {
    projectile->OnDealDamage().Remove(this, &Tower::handleDealDamage);
    projectile->OnHide().Remove(this, &Tower::handleHide);
    // Taken off the list first: once back in the pool it reads as gone.
    const auto it = std::find_if(
        activeProjectiles.begin(), activeProjectiles.end(),
        [projectile](const engine::WeakRef<TowerProjectile>& p) { return p.Get() == projectile; });
    if (it != activeProjectiles.end()) {
        activeProjectiles.erase(it);
    }
    if (TowerProjectilePool* pool = _projectilePool.Get()) {
        pool->Release(projectile);
    }
}

void Tower::handleSessionEnd(engine::Object*, IPlayer*) {
    stopShooting();
}

void Tower::stopShooting() {
    // The flag guards the range and clock subscriptions, which exist only after
    // SubscribeToActions; the steps below it run on every call.
    if (_shooting) {
        _shooting = false;
        if (shootingArea) {
            shootingArea->OnChangeTarget().Remove(this, &Tower::handleNewTarget);
        }
        if (ITimeManager* clock = timeManager()) {
            clock->OnTick().Remove(this, &Tower::handleTick);
        }
    }
    if (ISessionManager* sessionManager = _sessionManager.Get()) {
        sessionManager->OnSessionEnd().Remove(this, &Tower::handleSessionEnd);
    }
    returnProjectiles();
}

void Tower::returnProjectiles() {
    // Released ones read as gone; the list is emptied either way.
    std::vector<engine::WeakRef<TowerProjectile>> flying;
    // Swapping into a local list keeps the loop valid even if something changes activeProjectiles
    // while projectiles are being released.
    flying.swap(activeProjectiles);
    for (const engine::WeakRef<TowerProjectile>& ref : flying) {
        if (TowerProjectile* projectile = ref.Get()) {
            projectile->OnDealDamage().Remove(this, &Tower::handleDealDamage);
            projectile->OnHide().Remove(this, &Tower::handleHide);
            if (TowerProjectilePool* pool = _projectilePool.Get()) {
                pool->Release(projectile);
            }
        }
    }
}

void Tower::OnDestroy() {
    // A location removed without a session end must not leave shots hanging in the air.
    stopShooting();
    ControlPoint::OnDestroy();
}

}  // namespace Project_Valdrum
