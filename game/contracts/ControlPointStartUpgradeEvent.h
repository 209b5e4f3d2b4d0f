#pragma once

#include "game/contracts/ICommonEvent.h"

namespace Project_Valdrum {
class IControlPoint;
}  // namespace Project_Valdrum

namespace Project_Valdrum::Events {

// A point started an upgrade from level previous to current and paid cost garrison units.
class ControlPointStartUpgradeEvent final : public ICommonEvent {
  public:
    ControlPointStartUpgradeEvent(IControlPoint* source, int previous, int current, int cost)
        : _previous(previous), _current(current), _cost(cost), _source(source) {}

    int Previous() const { return _previous; }
    int Current() const { return _current; }
    int Cost() const { return _cost; }
    IControlPoint* Source() const { return _source; }

  private:
    int _previous;
    int _current;
    int _cost;
    IControlPoint* _source;
};

}  // namespace Project_Valdrum::Events
