/*
 * Ties the end of a bus subscription to one token: a move empties its source, so the id has a
 * single holder, and both assignment and destructor unsubscribe through Reset.
 */
#include "game/contracts/SubscriptionToken.h"

#include <utility>

#include "game/contracts/IEventBus.h"

namespace Project_Valdrum::Events {

SubscriptionToken::SubscriptionToken(IEventBus& bus, engine::Guid id) : _bus(&bus), _id(id) {}

SubscriptionToken::SubscriptionToken(SubscriptionToken&& other) noexcept
    : _bus(std::exchange(other._bus, nullptr)), _id(std::exchange(other._id, engine::Guid())) {}

SubscriptionToken& SubscriptionToken::operator=(SubscriptionToken&& other) {
    if (this != &other) {
        // The old subscription must end before its id is overwritten, since Unsubscribe needs that
        // id.
        Reset();
        _bus = std::exchange(other._bus, nullptr);
        _id = std::exchange(other._id, engine::Guid());
    }
    return *this;
}

SubscriptionToken::~SubscriptionToken() {
    Reset();
}

void SubscriptionToken::Reset() {
    if (IEventBus* bus = _bus.Get()) {
        bus->Unsubscribe(_id);
    }
    _bus = nullptr;
    _id = engine::Guid();
}

}  // namespace Project_Valdrum::Events
