/*
 * Delivers battle events to handlers grouped by event type. Each type has a shared list that a
 * publication holds while it walks it; changes go through writable, which copies a list in use, so
 * the walk never sees its list altered. Subscriptions whose target has gone are skipped when
 * publishing and removed when the list is next changed.
 */
#include "game/session/BattleEventsBus.h"

#include <algorithm>
#include <string>

#include "engine/core/KeyNotFoundException.h"
#include "game/contracts/ControlPointChangeOwnerEvent.h"
#include "game/contracts/ControlPointStartUpgradeEvent.h"
#include "game/contracts/CreateUnitEvent.h"
#include "game/contracts/CreateUnitsGroupEvent.h"
#include "game/contracts/DamageEvent.h"
#include "game/contracts/IncomeEvent.h"
#include "game/contracts/SiegeEvent.h"
#include "game/contracts/UnitDeadEvent.h"
#include "game/contracts/UnitMoveNextEvent.h"

namespace Project_Valdrum::Events {

BattleEventsBus::BattleEventsBus() {
    for (std::type_index type : {
             std::type_index(typeid(DamageEvent)),
             std::type_index(typeid(IncomeEvent)),
             std::type_index(typeid(ControlPointChangeOwnerEvent)),
             std::type_index(typeid(UnitDeadEvent)),
             std::type_index(typeid(CreateUnitEvent)),
             std::type_index(typeid(UnitMoveNextEvent)),
             std::type_index(typeid(SiegeEvent)),
             std::type_index(typeid(ControlPointStartUpgradeEvent)),
             std::type_index(typeid(CreateUnitsGroupEvent)),
         }) {
        subscriptions.emplace(type, std::make_shared<SubscriptionList>());
    }
}

engine::Guid BattleEventsBus::SubscribeToType(std::type_index eventType,
                                              EventHandlerDelegate handler,
                                              engine::LifeWatch target) {
    const engine::Guid id = engine::Guid::NewGuid();
    // Indexing the map creates a null entry for a type not seen before, which is why the list is
    // checked and made below.
    auto& list = subscriptions[eventType];
    if (!list) {
        list = std::make_shared<SubscriptionList>();
    }
    writable(list).emplace_back(id, std::move(handler), std::move(target));
    return id;
}

void BattleEventsBus::Unsubscribe(engine::Guid subscriptionID) {
    const auto matches = [&](const Subscription& s) { return s.ID() == subscriptionID; };
    for (auto& [type, list] : subscriptions) {
        // Looking first avoids copying and pruning lists that do not hold the id. An unknown id
        // changes nothing.
        if (std::any_of(list->begin(), list->end(), matches)) {
            std::erase_if(writable(list), matches);
        }
    }
}

void BattleEventsBus::PublishAsType(std::type_index eventType, const ICommonEvent& event) {
    const auto found = subscriptions.find(eventType);
    if (found == subscriptions.end()) {
        throw engine::KeyNotFoundException(std::string("nobody subscribed to battle event ") +
                                           eventType.name());
    }
    // Holding the list keeps it, and the handler running, alive whatever the handlers do.
    const std::shared_ptr<const SubscriptionList> walking = found->second;
    // A handler may subscribe to a new type and make the map rehash, so the walk uses the held
    // list and no longer the iterator.
    for (const Subscription& subscription : *walking) {
        // Checked just before each call, because an earlier handler in the same walk may have
        // ended this target.
        if (!subscription.IsGone()) {
            subscription.Execute(event);
        }
    }
}

BattleEventsBus::SubscriptionList& BattleEventsBus::writable(
    std::shared_ptr<SubscriptionList>& list) {
    // The map accounts for one reference and each running publication adds another. An idle list
    // has a count of 1 and is edited in place; during a publication it is 2, so the map receives a
    // copy while the walk keeps the old list. A second change by the same handler finds the copy
    // at 1 and does not copy again.
    if (list.use_count() > 1) {
        list = std::make_shared<SubscriptionList>(*list);
    }
    // Pruning follows the copy, so it cannot remove elements from a list being walked. The
    // reference returned is meant for immediate use, since a later change may replace the list.
    std::erase_if(*list, [](const Subscription& s) { return s.IsGone(); });
    return *list;
}

}  // namespace Project_Valdrum::Events
