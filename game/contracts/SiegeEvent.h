#pragma once

#include "game/contracts/ICommonEvent.h"

namespace Project_Valdrum {
class IControlPoint;
}  // namespace Project_Valdrum

namespace Project_Valdrum::Events {

// A marching unit struck a hostile point. Nobody listens yet.
class SiegeEvent final : public ICommonEvent {
  public:
    explicit SiegeEvent(IControlPoint* source) : _source(source) {}

    IControlPoint* Source() const { return _source; }

  private:
    IControlPoint* _source;
};

}  // namespace Project_Valdrum::Events
