#pragma once

#include "engine/core/Tracked.h"
#include "engine/platform/Guid.h"

namespace Project_Valdrum::Events {

class IEventBus;

// A bus subscription held by its subscriber: it ends when the token goes out of scope, is reset
// or is given another subscription, unless the bus is gone by then. One owner: moved, never
// copied.
class SubscriptionToken {
  public:
    SubscriptionToken() = default;
    SubscriptionToken(IEventBus& bus, engine::Guid id);
    SubscriptionToken(SubscriptionToken&& other) noexcept;
    SubscriptionToken& operator=(SubscriptionToken&& other);
    SubscriptionToken(const SubscriptionToken&) = delete;
    SubscriptionToken& operator=(const SubscriptionToken&) = delete;
    ~SubscriptionToken();

    // The id the bus gave the subscription; empty once it ended here.
    const engine::Guid& ID() const { return _id; }
    // Ends the subscription now.
    void Reset();

  private:
    engine::Tracked<IEventBus> _bus;
    engine::Guid _id;
};

}  // namespace Project_Valdrum::Events
