#pragma once

#include "engine/core/WeakRef.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/contracts/GameTypes.h"
#include "game/contracts/IProjectile.h"
#include "game/values/eint.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class IPlayer;

// A shot in flight: it flies to where its target stood at launch and, on arrival, deals its
// blow to the target wherever it is by then.
class AbstractProjectile : public engine::Component, public IProjectile {
  public:
    // Arrived: this close to the destination.
    static constexpr float ARRIVAL_DISTANCE = 0.1f;

    // Loads the shot: who fired, what it carries, where it leaves from and whom it is for.
    // Argument-null errors "owner", "target".
    void Construct(IPlayer* owner, int damage, const Vec3& from, engine::Transform* target);

    virtual IPlayer* Owner() const { return _owner; }
    virtual int Damage() const { return dmg; }
    // Raised when the blow has been dealt.
    virtual engine::Event<engine::Object*>& OnDealDamage() = 0;
    // Raised when the shot found nobody to hit and hid.
    virtual engine::Event<engine::Object*>& OnHide() = 0;

    // Where the shot is heading: the target's position at launch.
    const Vec3& Destination() const { return _destination; }

    static void Describe(engine::TypeBuilder<AbstractProjectile>& b);

  protected:
    AbstractProjectile() = default;

    // Flies on, or deals the blow once arrived.
    void Update(float dt) override;
    // One frame of flight toward the destination.
    virtual void Move(float dt) = 0;
    virtual void DealDamage() = 0;

    float Speed() const { return _speed; }
    void SetOwner(IPlayer* owner) { _owner = owner; }
    // The target's object while it is still in play; none once it is gone or pooled.
    engine::GameObject* TargetObject() const { return _target.Get(); }

    Vec3 _from{0.0f};
    Vec3 _destination{0.0f};

  private:
    float _speed = 5.0f;
    IPlayer* _owner = nullptr;
    Quillet::SmartVariables::eint dmg;
    engine::WeakRef<engine::GameObject> _target;
};

}  // namespace Project_Valdrum
