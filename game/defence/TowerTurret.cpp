/*
 * Turns the turret toward the position its target had when the shooting area announced it. The
 * event handler stores that position and Update applies it on every frame.
 */
#include "game/defence/TowerTurret.h"

#include "engine/core/MissingComponentException.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/defence/TowerShootingArea.h"
#include "game/movement/UnitInGroup.h"

namespace Project_Valdrum {

void TowerTurret::Describe(engine::TypeBuilder<TowerTurret>& b) {
    b.Field("_shootingArea", &TowerTurret::_shootingArea);
}

void TowerTurret::Start() {
    if (!_shootingArea) {
        throw engine::MissingComponentException("The turret '" + gameObject().Path() +
                                                "' has no shooting area (field _shootingArea)");
    }
    _shootingArea->OnChangeTarget().Add(this, &TowerTurret::handleChangeTarget);
    // A weak reference for OnDestroy, which may run after the area is gone; it stays empty if
    // Start never got this far.
    _listening.Reset(_shootingArea);
}

void TowerTurret::handleChangeTarget(engine::Object*, UnitInGroup* target) {
    if (target) {
        lookTarget = target->transform().Position();
    } else {
        // With no spot stored, Update leaves the turret facing the way it last did.
        lookTarget.reset();
    }
}

void TowerTurret::Update(float) {
    if (lookTarget) {
        transform().LookAt(*lookTarget);
    }
}

void TowerTurret::OnDestroy() {
    if (TowerShootingArea* area = _listening.Get()) {
        area->OnChangeTarget().Remove(this, &TowerTurret::handleChangeTarget);
    }
}

}  // namespace Project_Valdrum
