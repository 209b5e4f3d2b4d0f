#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/LifeWatch.h"
#include "engine/platform/Guid.h"
#include "engine/scene/Component.h"
#include "game/contracts/IEventBus.h"

namespace Project_Valdrum::Events {

// The battle scene's event bus, on its own scene object. Delivery is synchronous: every handler
// has run when Publish returns, and a handler may publish again, delivered at once. A handler's
// error leaves Publish and skips the remaining handlers.
//
// A publication walks the list as it was when it began: a handler that subscribes or
// unsubscribes changes later publications, not the one running. A handler whose target object
// is gone is passed over, and dropped at the next change of its list. Publishing allocates
// nothing.
class BattleEventsBus : public engine::Component, public IEventBus {
  public:
    class Subscription {
      public:
        Subscription(engine::Guid id, EventHandlerDelegate handler,
                     engine::LifeWatch target = engine::LifeWatch())
            : _id(id), _handler(std::move(handler)), _target(std::move(target)) {}

        const engine::Guid& ID() const { return _id; }
        const EventHandlerDelegate& Handler() const { return _handler; }
        // The object the handler belongs to is gone: the handler must not be called.
        bool IsGone() const { return _target.Ended(); }

        void Execute(const ICommonEvent& event) const { _handler(event); }

      private:
        engine::Guid _id;
        EventHandlerDelegate _handler;
        engine::LifeWatch _target;
    };

    // Starts with an empty list for each battle record, so any of them can be published before
    // anyone listens.
    BattleEventsBus();

    void Unsubscribe(engine::Guid subscriptionID) override;

  protected:
    engine::Guid SubscribeToType(std::type_index eventType, EventHandlerDelegate handler,
                                 engine::LifeWatch target) override;
    // A record type nobody ever subscribed to is a KeyNotFoundException.
    void PublishAsType(std::type_index eventType, const ICommonEvent& event) override;

  private:
    using SubscriptionList = std::vector<Subscription>;

    // The list to change, without the subscriptions of gone targets; copied first when a
    // publication is walking it.
    static SubscriptionList& writable(std::shared_ptr<SubscriptionList>& list);

    std::unordered_map<std::type_index, std::shared_ptr<SubscriptionList>> subscriptions;
};

}  // namespace Project_Valdrum::Events
