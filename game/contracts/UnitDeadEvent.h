#pragma once

#include "game/contracts/ICommonEvent.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Project_Valdrum {
class IPlayer;
class IUnitType;
}  // namespace Project_Valdrum

namespace Project_Valdrum::Events {

// count units of owner died, in a garrison or on the road (then count is 1).
class UnitDeadEvent final : public ICommonEvent {
  public:
    UnitDeadEvent(IPlayer* owner, IUnitType* source, engine::Transform* transform, int count)
        : _owner(owner), _source(source), _trans(transform), _count(count) {}

    IPlayer* Owner() const { return _owner; }
    IUnitType* Source() const { return _source; }
    // Where they died.
    engine::Transform* Transform() const { return _trans; }
    int Count() const { return _count; }

  private:
    IPlayer* _owner;
    IUnitType* _source;
    engine::Transform* _trans;
    int _count;
};

}  // namespace Project_Valdrum::Events
