#pragma once

#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class IPlayer;
class Tower;
class UnitInGroup;

// A tower's range: a trigger collider on a child of the tower that keeps the hostile marching
// units inside it in order of entry, and picks the one the tower shoots at. A unit is hostile
// while its group's owner is not the tower's; a neutral tower finds every player hostile.
//
// A unit leaves the list when it walks out, dies, or goes back to the unit pool (settled in a
// point, or its group gone): a pooled unit's object is deactivated, and the physics world then
// ends its contacts at once, which arrives here as a trigger exit.
class TowerShootingArea : public engine::Component {
  public:
    // Serves this tower: follows its owner changes.
    void Construct(Tower* tower);

    UnitInGroup* Target() const { return _target.Get(); }
    // Raised on every target assignment, with the new target or none.
    engine::Event<engine::Object*, UnitInGroup*>& OnChangeTarget() { return _onChangeTarget; }
    // The hostile units in range, in order of entry.
    const std::vector<engine::WeakRef<UnitInGroup>>& UnitsInRange() const { return unitsInRange; }

    static void Describe(engine::TypeBuilder<TowerShootingArea>& b) { (void)b; }

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Contacts end with the area; new ones begin when it is back.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void HandleDead(engine::Object* sender, UnitInGroup* unit);
    void HandleNewOwner(engine::Object* sender, IPlayer* owner);
    bool isHostile(const UnitInGroup& unit) const;
    // Index in unitsInRange, or -1.
    int indexOf(const UnitInGroup* unit) const;
    // Takes the unit at index off the list; a new target if it was the target.
    void removeAt(std::size_t index);
    // A random unit of the list, or none.
    void chooseTarget();
    void SetTarget(UnitInGroup* target);
    void forgetAll();

    engine::WeakRef<Tower> mTower;
    engine::WeakRef<UnitInGroup> _target;
    engine::Event<engine::Object*, UnitInGroup*> _onChangeTarget;
    std::vector<engine::WeakRef<UnitInGroup>> unitsInRange;
};

}  // namespace Project_Valdrum
