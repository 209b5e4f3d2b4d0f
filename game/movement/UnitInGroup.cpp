/*
 * Holds what one pooled unit needs for its march and tells others when it stops. Construct
 * prepares it anew each time it joins a group, the group then drives it through MoveNext and Face,
 * and Dead and OnDisable report its end to the bus, the OnDead handlers and the group.
 */
#include "game/movement/UnitInGroup.h"

#include <glm/geometric.hpp>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/core/Require.h"
#include "engine/scene/Transform.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/IGameEntityView.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/IUnitType.h"
#include "game/contracts/UnitDeadEvent.h"
#include "game/movement/UnitsGroup.h"

namespace Project_Valdrum {

void UnitInGroup::Construct(UnitsGroup* group, Events::IEventBus* battleEventsBus) {
    engine::Require(group, "group");
    engine::Require(battleEventsBus, "battleEventsBus");
    _group.Reset(group);
    _battleEventsBus = battleEventsBus;
    _health = group->Unit()->Health();
    // A copy, because each unit moves along at its own pace. The group must still hold its path,
    // which it drops when it goes inactive.
    _path = group->Path()->Copy();
    _targetPosition = _path->CurrentTargetPosition();
    paint(group->Owner());
}

void UnitInGroup::paint(IPlayer* owner) {
    if (!meshRenderer) {
        meshRenderer = gameObject().GetComponentInChildren<IGameEntityView>();
        if (!meshRenderer) {
            throw engine::MissingComponentException("There is no mesh renderer attached to the '" +
                                                    gameObject().Name() +
                                                    "' game object or its children");
        }
        // Each renderer already holds materials of its own, copied with its template, so
        // units of one template never share a colour.
    }
    meshRenderer->SetOwner(owner);
}

void UnitInGroup::Dead() {
    if (!gameObject().ActiveInHierarchy()) {
        throw engine::InvalidOperationException("You cannot kill already dead units!");
    }
    // Published before OnDead is raised: the group's handler gives the unit back to the pool, so
    // the event is sent while the unit is still in its place.
    _battleEventsBus->Publish(
        Events::UnitDeadEvent(_group->Owner(), _group->Unit(), &gameObject().GetTransform(), 1));
    _onDead.Raise(this, this);
}

void UnitInGroup::OnDisable() {
    if (UnitsGroup* group = _group.Get()) {
        group->NoteUnitInactive();
    }
}

void UnitInGroup::MoveNext() {
    _path->MoveNext();
    _targetPosition = _path->CurrentTargetPosition();
}

void UnitInGroup::Face(const Vec3& position) {
    const Vec3 forward = position - Position();
    // Nearer than a millionth of a unit there is no usable direction, so the old rotation stays.
    if (glm::dot(forward, forward) < 1e-12f) {
        return;
    }
    gameObject().GetTransform().SetLocalRotation(engine::Transform::LookRotation(forward));
}

}  // namespace Project_Valdrum
