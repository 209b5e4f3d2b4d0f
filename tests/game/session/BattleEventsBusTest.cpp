/*
 * Exercises the battle event bus, mostly through its interface. Publishing looks up the handler
 * list by the record's run-time class and calls the handlers at once, in subscription order. Plain
 * subscriptions return an id and last until it is unsubscribed, while typed ones bind a listener's
 * method and return a token that ends them when it goes. Both kinds share one list per record
 * type. The tests write what ran into a log and compare its exact order, including for handlers
 * that throw, publish again or change the subscriptions during delivery.
 */
#include "game/session/BattleEventsBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/KeyNotFoundException.h"
#include "engine/scene/GameObject.h"
#include "game/contracts/ControlPointChangeOwnerEvent.h"
#include "game/contracts/ControlPointStartUpgradeEvent.h"
#include "game/contracts/CreateUnitEvent.h"
#include "game/contracts/CreateUnitsGroupEvent.h"
#include "game/contracts/DamageEvent.h"
#include "game/contracts/IncomeEvent.h"
#include "game/contracts/SiegeEvent.h"
#include "game/contracts/SubscriptionToken.h"
#include "game/contracts/UnitDeadEvent.h"
#include "game/contracts/UnitMoveNextEvent.h"

namespace Project_Valdrum::Events {
namespace {

// A record type that is not one of the battle's own.
class BannerRaisedEvent final : public ICommonEvent {};

class BattleEventsBusTest : public ::testing::Test {
  protected:
    // Handlers that write their name to the log.
    EventHandlerDelegate Logging(std::string name) {
        // The name is copied into the handler, but the log is reached through the fixture, so a
        // handler may only run while the fixture lives.
        return [this, name](const ICommonEvent&) { log.push_back(name); };
    }

    BattleEventsBus battleBus;
    // The tests call through the contract, so they hold to what users of the interface see and not
    // to the concrete class.
    IEventBus& bus = battleBus;
    std::vector<std::string> log;
};

TEST_F(BattleEventsBusTest, EveryBattleRecordCanBePublishedBeforeAnyoneSubscribes) {
    // Each publication is wrapped in a function so that one that throws is reported by its index
    // and the rest still run. The point is that these record types have a list from the start,
    // unlike a type the bus has not met, which is a key error.
    const std::vector<std::function<void()>> publications = {
        [&] { bus.Publish(DamageEvent(nullptr, -1, nullptr)); },
        [&] { bus.Publish(IncomeEvent(nullptr, 5)); },
        [&] { bus.Publish(ControlPointChangeOwnerEvent(nullptr, nullptr, nullptr)); },
        [&] { bus.Publish(UnitDeadEvent(nullptr, nullptr, nullptr, 1)); },
        [&] { bus.Publish(CreateUnitEvent(nullptr)); },
        [&] { bus.Publish(UnitMoveNextEvent(nullptr)); },
        [&] { bus.Publish(SiegeEvent(nullptr)); },
        [&] { bus.Publish(ControlPointStartUpgradeEvent(nullptr, 1, 2, 10)); },
        [&] { bus.Publish(CreateUnitsGroupEvent(nullptr)); },
    };
    for (std::size_t i = 0; i < publications.size(); ++i) {
        EXPECT_NO_THROW(publications[i]()) << "record " << i;
    }
}

TEST_F(BattleEventsBusTest, HandlersRunInSubscriptionOrderAndOnlyForTheirType) {
    bus.Subscribe<SiegeEvent>(Logging("first"));
    bus.Subscribe<IncomeEvent>(Logging("income"));
    bus.Subscribe<SiegeEvent>(Logging("second"));
    bus.Publish(SiegeEvent(nullptr));
    // Subscribed between two publications, so it shows up only in the second: two names from the
    // first, three from the next. The income handler stays silent throughout.
    bus.Subscribe<SiegeEvent>(Logging("third"));
    bus.Publish(SiegeEvent(nullptr));

    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first", "second", "third"}));
}

TEST_F(BattleEventsBusTest, HandlerGetsThePublishedRecordItself) {
    const ICommonEvent* received = nullptr;
    int damage = 0;
    bus.Subscribe<DamageEvent>([&](const ICommonEvent& e) {
        // Comparing addresses proves that the handler sees the caller's own object and not a copy.
        // The cast below is sound because this handler is subscribed for DamageEvent alone.
        received = &e;
        damage = static_cast<const DamageEvent&>(e).Damage();
    });
    const DamageEvent event(nullptr, -7, nullptr);
    bus.Publish(event);

    EXPECT_EQ(received, &event);
    EXPECT_EQ(damage, -7);
}

TEST_F(BattleEventsBusTest, RecordIsDeliveredByItsRunTimeClass) {
    bus.Subscribe<DamageEvent>(Logging("damage"));
    // A subscription to the base type is no catch-all: the lookup takes the exact class, so this
    // handler does not run for a derived record.
    bus.Subscribe<ICommonEvent>(Logging("any"));
    const DamageEvent damage(nullptr, -1, nullptr);
    // The static type is hidden behind the base reference, so only the run-time class can lead to
    // the damage list.
    const ICommonEvent& asCommon = damage;
    bus.Publish(asCommon);

    EXPECT_EQ(log, std::vector<std::string>{"damage"});
}

TEST_F(BattleEventsBusTest, SameHandlerTwiceGetsTwoIdsAndRunsTwice) {
    int calls = 0;
    const EventHandlerDelegate count = [&](const ICommonEvent&) { ++calls; };
    const engine::Guid first = bus.Subscribe<SiegeEvent>(count);
    const engine::Guid second = bus.Subscribe<SiegeEvent>(count);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.IsEmpty());

    bus.Publish(SiegeEvent(nullptr));
    EXPECT_EQ(calls, 2);

    // An id stands for one subscription, not for the handler. Two calls came from the first
    // publication, and the one subscription left adds the third.
    bus.Unsubscribe(first);
    bus.Publish(SiegeEvent(nullptr));
    EXPECT_EQ(calls, 3);
}

TEST_F(BattleEventsBusTest, UnsubscribeFindsTheIdWhateverItsType) {
    bus.Subscribe<IncomeEvent>(Logging("income"));
    const engine::Guid dead = bus.Subscribe<UnitDeadEvent>(Logging("dead"));
    bus.Subscribe<UnitDeadEvent>(Logging("dead, still listening"));
    // The id comes without a record type, so the bus has to find it among the lists. Only that
    // entry goes: the other handler for the same type still runs.
    bus.Unsubscribe(dead);

    bus.Publish(IncomeEvent(nullptr, 1));
    bus.Publish(UnitDeadEvent(nullptr, nullptr, nullptr, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"income", "dead, still listening"}));
}

TEST_F(BattleEventsBusTest, UnsubscribingAnIdThatIsNotThereChangesNothing) {
    bus.Subscribe<SiegeEvent>(Logging("a"));
    // The middle one of three is removed, so the log also shows that the remaining handlers keep
    // their order.
    const engine::Guid removed = bus.Subscribe<SiegeEvent>(Logging("b"));
    bus.Subscribe<SiegeEvent>(Logging("c"));
    bus.Unsubscribe(removed);

    const struct {
        const char* what;
        engine::Guid id;
    } cases[] = {
        {"already removed", removed},
        {"never issued", engine::Guid::NewGuid()},
        {"empty", engine::Guid()},
    };
    // The bus is shared by the cases, so the log is cleared for each, and a wrong removal in one
    // would show in those after it.
    for (const auto& c : cases) {
        log.clear();
        bus.Unsubscribe(c.id);
        bus.Publish(SiegeEvent(nullptr));
        EXPECT_EQ(log, (std::vector<std::string>{"a", "c"})) << c.what;
    }
}

TEST_F(BattleEventsBusTest, RecordTypeNobodySubscribedToIsAKeyError) {
    // A type without a list is an error, whereas an existing list with no handlers is a quiet
    // delivery to nobody.
    EXPECT_THROW(bus.Publish(BannerRaisedEvent()), engine::KeyNotFoundException);

    // Subscribing makes the list, and it stays when its last subscription goes.
    const engine::Guid id = bus.Subscribe<BannerRaisedEvent>(Logging("banner"));
    bus.Publish(BannerRaisedEvent());
    bus.Unsubscribe(id);
    EXPECT_NO_THROW(bus.Publish(BannerRaisedEvent()));
    EXPECT_EQ(log, std::vector<std::string>{"banner"});
}

TEST_F(BattleEventsBusTest, HandlerErrorLeavesPublishAndSkipsTheRest) {
    bus.Subscribe<IncomeEvent>(Logging("before"));
    const engine::Guid failing = bus.Subscribe<IncomeEvent>(
        [](const ICommonEvent&) { throw std::runtime_error("handler failed"); });
    bus.Subscribe<IncomeEvent>(Logging("after"));

    // The exception passes through Publish to the caller, so handlers after the failing one miss
    // this record. Those before it have already run and are not undone.
    EXPECT_THROW(bus.Publish(IncomeEvent(nullptr, 1)), std::runtime_error);
    EXPECT_EQ(log, std::vector<std::string>{"before"});

    // The failed delivery leaves the subscriptions as they were; once the thrower is removed, both
    // others run.
    bus.Unsubscribe(failing);
    log.clear();
    bus.Publish(IncomeEvent(nullptr, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(BattleEventsBusTest, PublishingFromAHandlerIsDeliveredAtOnce) {
    // A group's first unit leaves: the group's record, then the unit's, and the unit's
    // listener reacts with a record of its own before the outer delivery goes on.
    bus.Subscribe<CreateUnitsGroupEvent>(Logging("group"));
    bus.Subscribe<CreateUnitEvent>([&](const ICommonEvent&) {
        log.push_back("unit");
        // Delivery is nested and not queued: "move" is logged between "unit" and "unit done", and
        // the second unit listener waits until this handler returns.
        bus.Publish(UnitMoveNextEvent(nullptr));
        log.push_back("unit done");
    });
    bus.Subscribe<CreateUnitEvent>(Logging("unit, second listener"));
    bus.Subscribe<UnitMoveNextEvent>(Logging("move"));

    bus.Publish(CreateUnitsGroupEvent(nullptr));
    bus.Publish(CreateUnitEvent(nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"group", "unit", "move", "unit done",
                                             "unit, second listener"}));
}

TEST_F(BattleEventsBusTest, ChangesDuringDeliveryApplyFromTheNextPublication) {
    // Both ids are declared ahead of the handler, which captures them by reference and reads them
    // only when it runs. By then the two Subscribe calls have filled them in.
    engine::Guid self;
    engine::Guid next;
    self = bus.Subscribe<SiegeEvent>([&](const ICommonEvent&) {
        log.push_back("self");
        bus.Unsubscribe(self);
        bus.Unsubscribe(next);
        bus.Subscribe<SiegeEvent>(Logging("added"));
    });
    next = bus.Subscribe<SiegeEvent>(Logging("next"));

    bus.Publish(SiegeEvent(nullptr));
    // The delivery under way keeps the handlers it began with: "next" still runs though it has
    // just been removed, and "added" does not run yet.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "next"}));
    log.clear();
    bus.Publish(SiegeEvent(nullptr));
    // One "added" and no more, because the handler that adds it removed itself during the first
    // publication.
    EXPECT_EQ(log, std::vector<std::string>{"added"});
}

// A listener that takes the records themselves, as players and the road-fight detector do.
class Listener : public engine::Object {
  public:
    Listener(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void HandleIncome(const IncomeEvent& income) {
        _log.push_back(_name + " " + std::to_string(income.Value()));
    }
    void HandleBanner(const BannerRaisedEvent&) { _log.push_back(_name + " banner"); }

  private:
    // Held by reference, so the log has to outlive the listener.
    std::vector<std::string>& _log;
    std::string _name;
};

// The same from a class that is no engine object: it is never taken for gone.
class PlainListener {
  public:
    void HandleIncome(const IncomeEvent& income) { values.push_back(income.Value()); }
    std::vector<int> values;
};

TEST_F(BattleEventsBusTest, ATokenEndsItsSubscriptionWhenItGoes) {
    Listener listener(log, "kept");
    SubscriptionToken kept = bus.Subscribe(&listener, &Listener::HandleIncome);
    {
        // The listener is declared before its token, so at the closing brace the token goes first
        // and ends the subscription while its target still exists.
        Listener scoped(log, "scoped");
        const SubscriptionToken token = bus.Subscribe(&scoped, &Listener::HandleIncome);
        EXPECT_FALSE(token.ID().IsEmpty());
        bus.Publish(IncomeEvent(nullptr, 1));
    }
    bus.Publish(IncomeEvent(nullptr, 2));
    // Reset ends the subscription ahead of the token's own end and leaves an empty id. Record 3
    // then reaches nobody, which is no error for a type that has its list.
    kept.Reset();
    EXPECT_TRUE(kept.ID().IsEmpty());
    bus.Publish(IncomeEvent(nullptr, 3));

    EXPECT_EQ(log, (std::vector<std::string>{"kept 1", "scoped 1", "kept 2"}));
}

TEST_F(BattleEventsBusTest, AMovedTokenHoldsTheOneSubscriptionAndAReplacedOneEnds) {
    Listener first(log, "first");
    Listener second(log, "second");
    SubscriptionToken token = bus.Subscribe(&first, &Listener::HandleIncome);
    // Moving passes the subscription on without ending it, which is why the first record still
    // arrives after the old token is reset.
    SubscriptionToken moved = std::move(token);
    token.Reset();  // holds nothing any more: ends nothing
    bus.Publish(IncomeEvent(nullptr, 1));

    // Assigning over a token that holds a subscription ends that one and takes the new one. The
    // first listener therefore gets record 1 only and the second gets record 2 only.
    moved = bus.Subscribe(&second, &Listener::HandleIncome);
    bus.Publish(IncomeEvent(nullptr, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 2"}));
}

TEST_F(BattleEventsBusTest, AHandlerWhoseTargetIsGoneIsNotCalled) {
    auto destroyed = std::make_unique<Listener>(log, "destroyed");
    Listener pooled(log, "pooled");
    Listener stays(log, "stays");
    PlainListener plain;
    // The tokens are kept in named variables because a discarded one would end its subscription at
    // the end of the statement.
    const SubscriptionToken a = bus.Subscribe(destroyed.get(), &Listener::HandleIncome);
    const SubscriptionToken b = bus.Subscribe(&pooled, &Listener::HandleIncome);
    const SubscriptionToken c = bus.Subscribe(&stays, &Listener::HandleIncome);
    const SubscriptionToken d = bus.Subscribe(&plain, &PlainListener::HandleIncome);
    destroyed.reset();
    // Unlike the destroyed listener, this object still exists in memory. Ending its life alone
    // must be enough for the bus to pass it over.
    pooled.EndLife();

    bus.Publish(IncomeEvent(nullptr, 4));
    // A new subscription goes behind the survivors, so record 5 is logged as "stays 5" and then
    // "later".
    bus.Subscribe<IncomeEvent>(Logging("later"));  // the gone ones are dropped here
    bus.Publish(IncomeEvent(nullptr, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"stays 4", "stays 5", "later"}));
    EXPECT_EQ(plain.values, (std::vector<int>{4, 5}));
}

TEST_F(BattleEventsBusTest, TypedAndPlainSubscriptionsRunInOneOrder) {
    Listener typed(log, "typed");
    bus.Subscribe<IncomeEvent>(Logging("plain before"));
    const SubscriptionToken token = bus.Subscribe(&typed, &Listener::HandleIncome);
    bus.Subscribe<IncomeEvent>(Logging("plain after"));
    bus.Publish(IncomeEvent(nullptr, 1));
    // The contract's own removal by id reaches a typed subscription too.
    bus.Unsubscribe(token.ID());
    bus.Publish(IncomeEvent(nullptr, 2));

    EXPECT_EQ(log, (std::vector<std::string>{"plain before", "typed 1", "plain after",
                                             "plain before", "plain after"}));
}

TEST_F(BattleEventsBusTest, ATypedSubscriptionMakesTheListOfANewRecordType) {
    Listener listener(log, "listener");
    EXPECT_THROW(bus.Publish(BannerRaisedEvent()), engine::KeyNotFoundException);
    {
        // The inner block ends the only subscription of this type. The publication after it does
        // not throw, because the list outlives the token that led to it.
        const SubscriptionToken token = bus.Subscribe(&listener, &Listener::HandleBanner);
        bus.Publish(BannerRaisedEvent());
    }
    EXPECT_NO_THROW(bus.Publish(BannerRaisedEvent()));
    EXPECT_EQ(log, std::vector<std::string>{"listener banner"});
}

TEST(BattleEventsBusObject, ATokenThatOutlivesItsBusEndsQuietly) {
    std::vector<std::string> log;
    Listener listener(log, "listener");
    // Declared outside the block that owns the bus, so the token is still holding its subscription
    // when the holder destroys the component.
    SubscriptionToken token;
    {
        auto holder = engine::GameObject::CreateDetached("BattleEventsBus");
        IEventBus* bus = holder->AddComponent<BattleEventsBus>();
        token = bus->Subscribe(&listener, &Listener::HandleIncome);
        bus->Publish(IncomeEvent(nullptr, 1));
    }
    // The bus is gone here, so the token must notice that and not call into it.
    token.Reset();
    EXPECT_EQ(log, std::vector<std::string>{"listener 1"});
}

TEST(BattleEventsBusObject, IsFoundOnItsSceneObjectByTheContract) {
    auto holder = engine::GameObject::CreateDetached("BattleEventsBus");
    auto* battleBus = holder->AddComponent<BattleEventsBus>();
    IEventBus* bus = holder->GetComponent<IEventBus>();
    ASSERT_EQ(bus, battleBus);

    int calls = 0;
    bus->Subscribe<SiegeEvent>([&](const ICommonEvent&) { ++calls; });
    // Subscribed through the contract and published through the class: both pointers lead to the
    // same lists.
    battleBus->Publish(SiegeEvent(nullptr));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Project_Valdrum::Events
