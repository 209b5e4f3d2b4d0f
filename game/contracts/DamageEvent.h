#pragma once

#include "game/contracts/ICommonEvent.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Project_Valdrum {
class IPlayer;
}  // namespace Project_Valdrum

namespace Project_Valdrum::Events {

// A castle's health changed by damage; the overlay shows it at the castle for its owner.
class DamageEvent final : public ICommonEvent {
  public:
    DamageEvent(engine::Transform* source, int damage, IPlayer* owner)
        : _source(source), _damage(damage), _owner(owner) {}

    engine::Transform* Source() const { return _source; }
    int Damage() const { return _damage; }
    IPlayer* Owner() const { return _owner; }

  private:
    engine::Transform* _source;
    int _damage;
    IPlayer* _owner;
};

}  // namespace Project_Valdrum::Events
