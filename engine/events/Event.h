#pragma once

#include "engine/events/HandlerList.h"

namespace engine {

// A multicast notification: raising calls the handlers in the order they were added (see
// HandlerList for removal and for handlers whose target is gone); raising with no handler does
// nothing. Raising never allocates.
template <class... Args>
class Event : public HandlerList<void(Args...)> {
  public:
    void Raise(Args... args) const {
        this->CallEach([] {}, args...);
    }
    void operator()(Args... args) const { Raise(args...); }
};

}  // namespace engine
