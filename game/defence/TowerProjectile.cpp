/*
 * Moves a tower's shot in a straight line and settles its arrival. Each arrival raises one of two
 * events, and the tower answers either by returning the shot to the pool.
 */
#include "game/defence/TowerProjectile.h"

#include <glm/geometric.hpp>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/movement/UnitInGroup.h"

namespace Project_Valdrum {

void TowerProjectile::Describe(engine::TypeBuilder<TowerProjectile>& b) {
    b.Base<AbstractProjectile>();
}

void TowerProjectile::Move(float dt) {
    const Vec3 position = transform().Position();
    const Vec3 toGo = _destination - position;
    const float left = glm::length(toGo);
    const float step = Speed() * dt;
    // Covering at least the remaining distance lands exactly on the destination, which also avoids
    // dividing by zero when already there. With 2 left and a step of 0.5, it moves a quarter of
    // toGo.
    transform().SetPosition(step >= left ? _destination : position + toGo * (step / left));
}

void TowerProjectile::DealDamage() {
    engine::GameObject* target = TargetObject();
    UnitInGroup* unit = target ? target->GetComponent<UnitInGroup>() : nullptr;
    if (unit && target->ActiveInHierarchy() && unit->Health() > 0) {
        unit->Dead();
        _onDealDamage.Raise(this);
        return;
    }
    gameObject().SetActive(false);
    _onHide.Raise(this);
}

}  // namespace Project_Valdrum
