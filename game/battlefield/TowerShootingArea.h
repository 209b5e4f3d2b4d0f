#pragma once

#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class IPlayer;
class Tower;
class UnitInGroup;

// A tower's range: a trigger collider on a child of the tower that keeps the hostile marching
// units inside it in order of entry, and picks the one the tower shoots at.
class TowerShootingArea : public engine::Component {
  public:
    // Serves this tower: follows its owner changes.
    void Construct(Tower* tower);

    UnitInGroup* Target() const;
    // Raised on every target assignment, with the new target or none.
    engine::Event<engine::Object*, UnitInGroup*>& OnChangeTarget() { return _onChangeTarget; }

    static void Describe(engine::TypeBuilder<TowerShootingArea>& b) { (void)b; }

  protected:
    void OnDestroy() override;

  private:
    void HandleNewOwner(engine::Object* sender, IPlayer* owner);
    void SetTarget(UnitInGroup* target);

    engine::WeakRef<Tower> mTower;
    engine::WeakRef<UnitInGroup> _target;
    engine::Event<engine::Object*, UnitInGroup*> _onChangeTarget;
};

}  // namespace Project_Valdrum
