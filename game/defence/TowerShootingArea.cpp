/*
 * Tracks hostile units through trigger contacts and announces which one the tower should shoot.
 * Units enter the list on contact and leave it on exit, death or a change of the tower's owner,
 * and each listed unit carries one OnDead subscription that has to go when it leaves. Losing the
 * current target leads to a random new pick, and each pick goes through SetTarget, which the tower
 * and its turret listen to.
 */
#include "game/defence/TowerShootingArea.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/defence/Tower.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsGroup.h"
#include "game/values/ListExtensions.h"

namespace Project_Valdrum {

void TowerShootingArea::Construct(Tower* tower) {
    // Enabled again: follow the tower once, not twice.
    if (Tower* previous = mTower.Get()) {
        previous->OnChangeOwner().Remove(this, &TowerShootingArea::HandleNewOwner);
    }
    mTower.Reset(tower);
    if (tower) {
        tower->OnChangeOwner().Add(this, &TowerShootingArea::HandleNewOwner);
    }
}

// A unit without a group is never hostile; with no tower set, any unit that has a group is.
bool TowerShootingArea::isHostile(const UnitInGroup& unit) const {
    const Tower* tower = mTower.Get();
    return unit.Group() && (!tower || unit.Group()->Owner() != tower->Owner());
}

int TowerShootingArea::indexOf(const UnitInGroup* unit) const {
    for (std::size_t i = 0; i < unitsInRange.size(); ++i) {
        if (unitsInRange[i].Get() == unit) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TowerShootingArea::OnTriggerEnter(engine::Collider& other) {
    UnitInGroup* unit = other.gameObject().GetComponent<UnitInGroup>();
    // The indexOf check keeps a unit from being listed, and subscribed to, twice.
    if (!unit || indexOf(unit) >= 0 || !isHostile(*unit)) {
        return;
    }
    unitsInRange.emplace_back(unit);
    unit->OnDead().Add(this, &TowerShootingArea::HandleDead);
    // A newcomer becomes the target only when there is none, so a tower stays on its unit while
    // others walk in.
    if (!Target()) {
        SetTarget(unit);
    }
}

void TowerShootingArea::OnTriggerExit(engine::Collider& other) {
    UnitInGroup* unit = other.gameObject().GetComponent<UnitInGroup>();
    if (!unit) {
        return;
    }
    const int index = indexOf(unit);
    if (index < 0 || !isHostile(*unit)) {
        return;
    }
    removeAt(static_cast<std::size_t>(index));
}

void TowerShootingArea::HandleDead(engine::Object*, UnitInGroup* unit) {
    const int index = indexOf(unit);
    if (index >= 0) {
        removeAt(static_cast<std::size_t>(index));
    }
}

void TowerShootingArea::removeAt(std::size_t index) {
    UnitInGroup* unit = unitsInRange[index].Get();
    // Erased before a new target is chosen, so the unit that is leaving cannot be picked again.
    unitsInRange.erase(unitsInRange.begin() + static_cast<std::ptrdiff_t>(index));
    if (unit) {
        unit->OnDead().Remove(this, &TowerShootingArea::HandleDead);
    }
    if (unit && unit == Target()) {
        chooseTarget();
    }
}

void TowerShootingArea::HandleNewOwner(engine::Object*, IPlayer* owner) {
    // Keeps the units whose group belongs to someone other than the new owner; references to units
    // already gone are dropped as well.
    std::erase_if(unitsInRange, [this, owner](const engine::WeakRef<UnitInGroup>& ref) {
        UnitInGroup* unit = ref.Get();
        if (unit && unit->Group() && unit->Group()->Owner() != owner) {
            return false;
        }
        if (unit) {
            unit->OnDead().Remove(this, &TowerShootingArea::HandleDead);
        }
        return true;
    });
    // Picks anew even if the old target is still listed, so the target may change here.
    chooseTarget();
}

void TowerShootingArea::chooseTarget() {
    SetTarget(unitsInRange.empty()
                  ? nullptr
                  : Quillet::Extensions::ListExtensions::RandomItem(unitsInRange).Get());
}

void TowerShootingArea::SetTarget(UnitInGroup* target) {
    // Stored before the event is raised, because Tower::shoot reads Target() rather than the
    // event's argument.
    _target.Reset(target);
    _onChangeTarget.Raise(this, target);
}

void TowerShootingArea::forgetAll() {
    for (const engine::WeakRef<UnitInGroup>& ref : unitsInRange) {
        if (UnitInGroup* unit = ref.Get()) {
            unit->OnDead().Remove(this, &TowerShootingArea::HandleDead);
        }
    }
    unitsInRange.clear();
    // Cleared directly rather than through SetTarget, so no event is raised.
    _target.Reset();
}

void TowerShootingArea::OnDisable() {
    forgetAll();
}

void TowerShootingArea::OnDestroy() {
    forgetAll();
    if (Tower* tower = mTower.Get()) {
        tower->OnChangeOwner().Remove(this, &TowerShootingArea::HandleNewOwner);
    }
}

}  // namespace Project_Valdrum
