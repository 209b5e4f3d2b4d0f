#pragma once

#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/LifeWatch.h"
#include "engine/core/Object.h"
#include "engine/platform/Guid.h"
#include "game/contracts/ICommonEvent.h"
#include "game/contracts/SubscriptionToken.h"

namespace Project_Valdrum::Events {

// A battle event handler. It casts the record to the type it subscribed to.
using EventHandlerDelegate = std::function<void(const ICommonEvent&)>;

// One shared channel for battle facts whose source the listeners do not hold.
// Implementers override the two type-indexed members and Unsubscribe; the typed templates call
// them.
class IEventBus {
  public:
    virtual ~IEventBus() = default;

    // Registers the handler for records of type T and returns a new unique id.
    template <class T>
    engine::Guid Subscribe(EventHandlerDelegate handler) {
        static_assert(std::is_base_of_v<ICommonEvent, T>, "battle events implement ICommonEvent");
        return SubscribeToType(std::type_index(typeid(T)), std::move(handler), engine::LifeWatch());
    }
    // The same for a member function of the target that takes the record it listens to:
    //   _created = bus.Subscribe(this, &UnitsHassler::HandleCreateUnit);
    // The subscription ends when the token goes. A target that is an engine object and is gone
    // (destroyed, or back in its pool) is not called: its subscription is dropped.
    template <class C, class M, class T>
    [[nodiscard]] SubscriptionToken Subscribe(C* target, void (M::*handler)(const T&)) {
        static_assert(std::is_base_of_v<ICommonEvent, T>, "battle events implement ICommonEvent");
        static_assert(std::is_base_of_v<M, C>, "the handler must belong to the target's class");
        M* self = target;
        engine::LifeWatch life;
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            life = engine::LifeWatch(target);
        }
        const engine::Guid id = SubscribeToType(
            std::type_index(typeid(T)),
            [self, handler](const ICommonEvent& e) { (self->*handler)(static_cast<const T&>(e)); },
            std::move(life));
        return SubscriptionToken(*this, id);
    }
    // Removes the subscription with that id, whatever its event type; an unknown id is ignored.
    virtual void Unsubscribe(engine::Guid subscriptionID) = 0;
    // Delivers the record to every handler subscribed to its run-time class, in subscription
    // order, before returning.
    template <class T>
    void Publish(const T& event) {
        static_assert(std::is_base_of_v<ICommonEvent, T>, "battle events implement ICommonEvent");
        PublishAsType(std::type_index(typeid(event)), event);
    }

  protected:
    // `target` is the life of the handler's object: once it has ended, the handler is not called.
    virtual engine::Guid SubscribeToType(std::type_index eventType, EventHandlerDelegate handler,
                                         engine::LifeWatch target) = 0;
    virtual void PublishAsType(std::type_index eventType, const ICommonEvent& event) = 0;
};

}  // namespace Project_Valdrum::Events
