/*
 * Follows the owner changes of one tower at a time and answers each by announcing that there is no
 * target. Construct moves the subscription and OnDestroy ends it.
 */
#include "game/battlefield/TowerShootingArea.h"

#include "game/battlefield/Tower.h"

namespace Project_Valdrum {

void TowerShootingArea::Construct(Tower* tower) {
    // Dropping the old subscription first keeps a repeated Construct with the same tower from
    // registering the handler twice.
    if (Tower* previous = mTower.Get()) {
        previous->OnChangeOwner().Remove(this, &TowerShootingArea::HandleNewOwner);
    }
    mTower.Reset(tower);
    if (tower) {
        tower->OnChangeOwner().Add(this, &TowerShootingArea::HandleNewOwner);
    }
}

UnitInGroup* TowerShootingArea::Target() const {
    return nullptr;
}

void TowerShootingArea::HandleNewOwner(engine::Object*, IPlayer*) {
    SetTarget(nullptr);
}

void TowerShootingArea::SetTarget(UnitInGroup* target) {
    (void)target;
    _onChangeTarget.Raise(this, nullptr);
}

void TowerShootingArea::OnDestroy() {
    if (Tower* tower = mTower.Get()) {
        tower->OnChangeOwner().Remove(this, &TowerShootingArea::HandleNewOwner);
    }
}

}  // namespace Project_Valdrum
