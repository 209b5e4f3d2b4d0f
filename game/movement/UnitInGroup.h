#pragma once

#include <memory>

#include "engine/core/WeakRef.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/contracts/GameTypes.h"
#include "game/contracts/IPath.h"
#include "game/values/eint.h"

namespace Project_Valdrum {

class IGameEntityView;
class IPlayer;
class UnitsGroup;

namespace Events {
class IEventBus;
}  // namespace Events

// One marching unit: a pooled scene object under its group's object, with its own copy of the
// group's path, its health and its place in the line.
//
// The group stands at the world origin, unturned and unscaled, so a unit's local position is
// its world position: the march reads and writes it without matrix work.
class UnitInGroup : public engine::Component {
  public:
    static constexpr int INITIAL_HEALTH = 100;

    // Joins the group: full health of its unit type, a fresh copy of its path, the owner's
    // colour. Argument-null errors "group", "battleEventsBus".
    void Construct(UnitsGroup* group, Events::IEventBus* battleEventsBus);

    // Reports the death on the battle bus and raises OnDead; a unit that is not active any
    // more is an InvalidOperationException.
    void Dead();

    // The group the unit marches in. Set while the unit is out of the pool; a unit in play
    // always has its group, whose object holds the unit's.
    UnitsGroup* Group() const { return _group.Get(); }
    IPath* Path() const { return _path.get(); }
    int Health() const { return _health; }
    void SetHealth(int value) { _health = value; }
    // Sender and argument are the unit itself.
    engine::Event<engine::Object*, UnitInGroup*>& OnDead() { return _onDead; }

    // The unit's place on the battlefield (see above).
    const Vec3& Position() const { return gameObject().GetTransform().LocalPosition(); }
    void Place(const Vec3& position) { gameObject().GetTransform().SetLocalPosition(position); }
    // Path()->CurrentTargetPosition(), kept here so that the march reads it without a call.
    const Vec3& TargetPosition() const { return _targetPosition; }
    // Moves the path on and takes its new target.
    void MoveNext();
    // Turns the unit's forward axis toward a point of the battlefield.
    void Face(const Vec3& position);

    // The unit's sideways offset in its line, kept off each target while the unit is 0.5 or
    // more from its destination.
    float addX = 0.0f;
    float addZ = 0.0f;

  protected:
    // Tells the group, which drops inactive units from its list.
    void OnDisable() override;

  private:
    // The renderers that wear the owner's colour: the wrapper on the unit or the first among
    // its children, found once and kept while the unit is pooled.
    void paint(IPlayer* owner);

    // A pooled unit remembers a group that may be gone by now.
    engine::WeakRef<UnitsGroup> _group;
    std::unique_ptr<IPath> _path;
    Vec3 _targetPosition{0.0f};
    IGameEntityView* meshRenderer = nullptr;
    Quillet::SmartVariables::eint _health = INITIAL_HEALTH;
    engine::Event<engine::Object*, UnitInGroup*> _onDead;
    Events::IEventBus* _battleEventsBus = nullptr;
};

}  // namespace Project_Valdrum
