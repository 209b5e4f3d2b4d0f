/*
 * Launches a shot and decides each frame whether it flies on or strikes. Construct must come
 * before the first Update, which measures against the destination fixed there.
 */
#include "game/defence/AbstractProjectile.h"

#include <glm/geometric.hpp>

#include "engine/core/Require.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Project_Valdrum {

void AbstractProjectile::Describe(engine::TypeBuilder<AbstractProjectile>& b) {
    b.Field("_speed", &AbstractProjectile::_speed);
}

void AbstractProjectile::Construct(IPlayer* owner, int damage, const Vec3& from,
                                   engine::Transform* target) {
    engine::Require(owner, "owner");
    engine::Require(target, "target");
    _owner = owner;
    dmg = damage;
    _from = from;
    transform().SetPosition(from);
    _target.Reset(&target->gameObject());
    _destination = target->Position();
    // Facing is worked out from the current position, so the shot has to be placed at its start
    // first.
    transform().LookAt(_destination);
}

void AbstractProjectile::Update(float dt) {
    // A shot 0.3 away moves this frame, while one 0.05 away strikes without moving.
    const float d = glm::distance(transform().Position(), _destination);
    if (d > ARRIVAL_DISTANCE) {
        Move(dt);
    } else {
        DealDamage();
    }
}

}  // namespace Project_Valdrum
