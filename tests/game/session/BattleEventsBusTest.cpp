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
        return [this, name](const ICommonEvent&) { log.push_back(name); };
    }

    BattleEventsBus battleBus;
    IEventBus& bus = battleBus;
    std::vector<std::string> log;
};

TEST_F(BattleEventsBusTest, EveryBattleRecordCanBePublishedBeforeAnyoneSubscribes) {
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
    bus.Subscribe<SiegeEvent>(Logging("third"));
    bus.Publish(SiegeEvent(nullptr));

    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first", "second", "third"}));
}

TEST_F(BattleEventsBusTest, HandlerGetsThePublishedRecordItself) {
    const ICommonEvent* received = nullptr;
    int damage = 0;
    bus.Subscribe<DamageEvent>([&](const ICommonEvent& e) {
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
    bus.Subscribe<ICommonEvent>(Logging("any"));
    const DamageEvent damage(nullptr, -1, nullptr);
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

    bus.Unsubscribe(first);
    bus.Publish(SiegeEvent(nullptr));
    EXPECT_EQ(calls, 3);
}

TEST_F(BattleEventsBusTest, UnsubscribeFindsTheIdWhateverItsType) {
    bus.Subscribe<IncomeEvent>(Logging("income"));
    const engine::Guid dead = bus.Subscribe<UnitDeadEvent>(Logging("dead"));
    bus.Subscribe<UnitDeadEvent>(Logging("dead, still listening"));
    bus.Unsubscribe(dead);

    bus.Publish(IncomeEvent(nullptr, 1));
    bus.Publish(UnitDeadEvent(nullptr, nullptr, nullptr, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"income", "dead, still listening"}));
}

TEST_F(BattleEventsBusTest, UnsubscribingAnIdThatIsNotThereChangesNothing) {
    bus.Subscribe<SiegeEvent>(Logging("a"));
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
    for (const auto& c : cases) {
        log.clear();
        bus.Unsubscribe(c.id);
        bus.Publish(SiegeEvent(nullptr));
        EXPECT_EQ(log, (std::vector<std::string>{"a", "c"})) << c.what;
    }
}

TEST_F(BattleEventsBusTest, RecordTypeNobodySubscribedToIsAKeyError) {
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

    EXPECT_THROW(bus.Publish(IncomeEvent(nullptr, 1)), std::runtime_error);
    EXPECT_EQ(log, std::vector<std::string>{"before"});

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
    EXPECT_EQ(log, (std::vector<std::string>{"self", "next"}));
    log.clear();
    bus.Publish(SiegeEvent(nullptr));
    EXPECT_EQ(log, std::vector<std::string>{"added"});
}

TEST(BattleEventsBusObject, IsFoundOnItsSceneObjectByTheContract) {
    auto holder = engine::GameObject::CreateDetached("BattleEventsBus");
    auto* battleBus = holder->AddComponent<BattleEventsBus>();
    IEventBus* bus = holder->GetComponent<IEventBus>();
    ASSERT_EQ(bus, battleBus);

    int calls = 0;
    bus->Subscribe<SiegeEvent>([&](const ICommonEvent&) { ++calls; });
    battleBus->Publish(SiegeEvent(nullptr));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Project_Valdrum::Events
