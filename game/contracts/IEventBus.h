#pragma once

#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/platform/Guid.h"
#include "game/contracts/ICommonEvent.h"

namespace Project_Valdrum::Events {

// A battle event handler. It casts the record to the type it subscribed to.
using EventHandlerDelegate = std::function<void(const ICommonEvent&)>;

// One shared channel for battle facts whose source the listeners do not hold.
// Implementers override the two type-indexed members; the typed templates call them.
class IEventBus {
  public:
    virtual ~IEventBus() = default;

    // Registers the handler for records of type T and returns a new unique id.
    template <class T>
    engine::Guid Subscribe(EventHandlerDelegate handler) {
        static_assert(std::is_base_of_v<ICommonEvent, T>, "battle events implement ICommonEvent");
        return SubscribeToType(std::type_index(typeid(T)), std::move(handler));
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
    virtual engine::Guid SubscribeToType(std::type_index eventType,
                                         EventHandlerDelegate handler) = 0;
    virtual void PublishAsType(std::type_index eventType, const ICommonEvent& event) = 0;
};

}  // namespace Project_Valdrum::Events
