/*
 * Checks how players keep their unit count and upper bound from the events on the battle bus, and
 * how the factory hands players out. Most tests publish events by hand and read the counts back,
 * without running a battle. Income, deaths and upgrade costs move the count, while owner changes
 * and upgrade starts make a player add up its capacities again. The factory tests build on the
 * same fixture and cover colours, refusals and Reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BattlefieldFixture.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/GameObject.h"
#include "game/ai/AiController.h"
#include "game/battlefield/AiPlayer.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/battlefield/NeutralPlayer.h"
#include "game/battlefield/PlayerFactory.h"
#include "game/battlefield/Village.h"
#include "game/contracts/ControlPointChangeOwnerEvent.h"
#include "game/contracts/ControlPointStartUpgradeEvent.h"
#include "game/contracts/IncomeEvent.h"
#include "game/contracts/UnitDeadEvent.h"
#include "tests/support/NamedParameter.h"

namespace Project_Valdrum::Tests {
namespace {

using Events::ControlPointChangeOwnerEvent;
using Events::ControlPointStartUpgradeEvent;
using Events::IncomeEvent;
using Events::UnitDeadEvent;

const ColorRGBA kRed{1, 0, 0, 1};
const ColorRGBA kBlue{0, 0, 1, 1};
const ColorRGBA kGreen{0, 1, 0, 1};
const ColorRGBA kGrey{0.5f, 0.5f, 0.5f, 1};

class PlayersTest : public ::testing::Test, public BattlefieldFixture {
  protected:
    // A starting number of 40 makes it visible when a player takes its count from a unit type and
    // when it does not.
    PlayersTest() { units.Units.emplace_back(BonusTypes::ATTACK, 40, 5, 10.0f, 0.3f); }

    // A village owned by `owner` at the given level.
    Village* OwnedVillage(IPlayer* owner, int level = 1) {
        auto* village = MakePoint<Village>("Village", R"({"_unitProduces": "ATTACK"})");
        village->SetGarrison(attack(), 0);
        village->SetOwner(owner);
        // The owner is set while the village is still at level 1, and LevelUp publishes nothing.
        // The owner's bound therefore knows the higher capacity only after a later event.
        for (int l = 1; l < level; ++l) {
            village->LevelUp();
        }
        return village;
    }
    UnitType* attack() { return &units.Units[0]; }

    HumanPlayer human{kRed, &sessions, bus};
    AiPlayer ai{5.0, kBlue, &sessions, bus};
    NeutralPlayer neutral{kGrey, &sessions, bus};
};

TEST_F(PlayersTest, ANewPlayerCountsNothingUntilItsUnitTypeIsSet) {
    EXPECT_EQ(human.UnitsCount(), 0);
    // This is the bound a player starts with; it is replaced when the first owner change is heard.
    EXPECT_EQ(human.UnitsMaxCount(), 80);
    EXPECT_EQ(human.UnitType(), nullptr);
    EXPECT_EQ(human.Type(), OwnerTypes::Human);
    EXPECT_EQ(ai.Type(), OwnerTypes::AI);
    EXPECT_EQ(neutral.Type(), OwnerTypes::Neutral);
    EXPECT_EQ(human.Color(), kRed);
}

TEST_F(PlayersTest, TheFirstUnitTypeSetsTheCountAndLaterOnesDoNot) {
    UnitType other(BonusTypes::DEFENCE, 25, 5, 10.0f, 0.3f);
    // Setting nullptr does not use up the first assignment: the next real type still sets the
    // count to 40.
    human.SetUnitType(nullptr);
    EXPECT_EQ(human.UnitsCount(), 0);
    human.SetUnitType(attack());
    EXPECT_EQ(human.UnitsCount(), 40);
    bus->Publish(UnitDeadEvent(&human, attack(), nullptr, 3));
    // The new type would start with 25, but the running count of 40 - 3 = 37 is kept.
    human.SetUnitType(&other);
    EXPECT_EQ(human.UnitType(), &other);
    EXPECT_EQ(human.UnitsCount(), 37);
    // Clearing the type leaves the count alone. It also keeps the player from pointing at the
    // local type after the test body ends.
    human.SetUnitType(nullptr);
    EXPECT_EQ(human.UnitType(), nullptr);
    EXPECT_EQ(human.UnitsCount(), 37);
}

TEST_F(PlayersTest, TheBusKeepsTheRunningCountOfTheOwnUnitsOnly) {
    human.SetUnitType(attack());
    Village* mine = OwnedVillage(&human);
    Village* theirs = OwnedVillage(&ai);

    // Income and upgrade events name a point, so the side is found through the point's owner; a
    // death names the player directly. The count runs 40 + 5 - 2 - 5 = 38, and the events of the
    // other side change nothing.
    bus->Publish(IncomeEvent(mine, 5));
    bus->Publish(IncomeEvent(theirs, 7));
    EXPECT_EQ(human.UnitsCount(), 45);
    bus->Publish(UnitDeadEvent(&human, attack(), nullptr, 2));
    bus->Publish(UnitDeadEvent(&ai, attack(), nullptr, 9));
    EXPECT_EQ(human.UnitsCount(), 43);
    bus->Publish(ControlPointStartUpgradeEvent(mine, 1, 2, 5));
    bus->Publish(ControlPointStartUpgradeEvent(theirs, 1, 2, 5));
    EXPECT_EQ(human.UnitsCount(), 38);
    // No bound below.
    bus->Publish(UnitDeadEvent(&human, attack(), nullptr, 100));
    EXPECT_EQ(human.UnitsCount(), -62);
}

TEST_F(PlayersTest, TheBoundIsTheSumOfTheOwnedCapacitiesAtMostTwoHundred) {
    Castle* castle = MakePoint<Castle>("Castle", R"({"_initialOwner": "Human"})");
    human.SetUnitType(attack());
    castle->SetGarrison(attack(), 40);
    castle->SetOwner(&human);
    EXPECT_EQ(human.UnitsMaxCount(), 80);
    // The other side hears the same change, finds no point of its own and drops from its starting
    // 80 to 0.
    EXPECT_EQ(ai.UnitsMaxCount(), 0);

    for (int i = 0; i < 5; ++i) {
        // Each village is counted at level 1 when its owner is set and at its full 30 from the
        // next change on. The last change therefore adds up 80 + 4 × 30 + 10 = 210, which is
        // already over the limit of 200.
        OwnedVillage(&human, 5);  // capacity 30 each
    }
    // 80 + 5 × 30 = 230, bounded.
    EXPECT_EQ(human.UnitsMaxCount(), 200);
    EXPECT_EQ(neutral.UnitsMaxCount(), 80);
}

TEST_F(PlayersTest, ACompletedUpgradeCountsOnlyAtTheNextOwnerChangeOrUpgradeStart) {
    Village* village = OwnedVillage(&human);
    EXPECT_EQ(human.UnitsMaxCount(), 10);
    village->LevelUp();  // capacity 15, nothing published
    EXPECT_EQ(human.UnitsMaxCount(), 10);
    // The event is published by hand, with no upgrade running; hearing it is enough to make the
    // owner read the capacity again.
    bus->Publish(ControlPointStartUpgradeEvent(village, 2, 3, 10));
    EXPECT_EQ(human.UnitsMaxCount(), 15);
}

TEST_F(PlayersTest, TheNeutralSideNeverMoves) {
    neutral.SetUnitType(attack());
    EXPECT_EQ(neutral.UnitsCount(), 40);
    Village* village = OwnedVillage(&neutral);
    // Each of these would move another player's count or bound. Even its own village with capacity
    // 10 does not replace the 80.
    bus->Publish(IncomeEvent(village, 5));
    bus->Publish(UnitDeadEvent(&neutral, attack(), nullptr, 3));
    bus->Publish(ControlPointStartUpgradeEvent(village, 1, 2, 5));
    bus->Publish(ControlPointChangeOwnerEvent(village, nullptr, &neutral));
    EXPECT_EQ(neutral.UnitsCount(), 40);
    EXPECT_EQ(neutral.UnitsMaxCount(), 80);
}

TEST_F(PlayersTest, AfterClearAPlayerHearsNothing) {
    human.SetUnitType(attack());
    Village* village = OwnedVillage(&human);
    // The bound was already 10 through the village, so Clear keeps the last values and does not
    // reset them.
    human.Clear();
    bus->Publish(IncomeEvent(village, 5));
    bus->Publish(UnitDeadEvent(&human, attack(), nullptr, 3));
    bus->Publish(ControlPointChangeOwnerEvent(village, nullptr, &human));
    EXPECT_EQ(human.UnitsCount(), 40);
    EXPECT_EQ(human.UnitsMaxCount(), 10);
    human.Clear();  // twice is harmless
}

TEST_F(PlayersTest, APlayerDroppedWithoutClearIsNotCalledBack) {
    // The dropped player subscribes between two others, so removing it must disturb neither its
    // earlier nor its later neighbour on the bus.
    auto gone = std::make_unique<HumanPlayer>(kRed, &sessions, bus);
    HumanPlayer after(kBlue, &sessions, bus);
    human.SetUnitType(attack());
    gone->SetUnitType(attack());
    after.SetUnitType(attack());
    gone.reset();
    bus->Publish(UnitDeadEvent(&human, attack(), nullptr, 2));
    bus->Publish(UnitDeadEvent(&after, attack(), nullptr, 3));
    // The event carries no point and no owners. The players add up their own points again without
    // needing its contents.
    bus->Publish(ControlPointChangeOwnerEvent(nullptr, nullptr, nullptr));
    // The players subscribed before and after the dropped one still hear every record.
    EXPECT_EQ(human.UnitsCount(), 38);
    EXPECT_EQ(after.UnitsCount(), 37);
    EXPECT_EQ(after.UnitsMaxCount(), 0) << "the change of owner was heard: it owns nothing";
}

TEST_F(PlayersTest, MissingCollaboratorsAreNamed) {
    using valdrum_test::NamedParameter;
    EXPECT_EQ(NamedParameter([&] { HumanPlayer(kRed, nullptr, bus); }), "sessionManager");
    EXPECT_EQ(NamedParameter([&] { HumanPlayer(kRed, &sessions, nullptr); }), "battleEventsBus");
    // With both arguments null the first one is reported.
    EXPECT_EQ(NamedParameter([&] { NeutralPlayer(kRed, nullptr, nullptr); }), "sessionManager");
    EXPECT_EQ(NamedParameter([&] { AiPlayer(1.0, kRed, &sessions, nullptr); }), "battleEventsBus");
}

TEST_F(PlayersTest, DisposingAnAiPlayerEndsItsControllerAndCanBeRepeated) {
    // Without the controller's binding the side plays without one.
    EXPECT_EQ(ai.Controller(), nullptr);
    // Dispose has to work without a controller too, and more than once.
    ai.Dispose();
    ai.Dispose();

    // The binding must exist before the player is built, because the player gets its controller on
    // construction; the fixture's own ai came too early for it.
    container->Bind<IAiController>().To<AiController>().FromNewComponentOnNewGameObject();
    AiPlayer opponent{2.5, kBlue, &sessions, bus};
    auto* controller = dynamic_cast<AiController*>(opponent.Controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Owner(), &opponent);
    EXPECT_DOUBLE_EQ(controller->IntervalTime(), 2.5);
    // The host is remembered weakly before Dispose, since the player gives up its controller there
    // and the host could not be reached through it afterwards.
    const engine::WeakRef<engine::GameObject> host(&controller->Host());
    opponent.Dispose();
    EXPECT_EQ(opponent.Controller(), nullptr);
    // The controller pointer is cleared at once, but the host object is checked only after a frame
    // has run.
    Frames(1);
    EXPECT_TRUE(host.IsGone());
    opponent.Dispose();
}

class PlayerFactoryTest : public PlayersTest {
  protected:
    // The scheme is declared before the factory, which is given its address; members are
    // constructed in this order.
    ColorScheme scheme{kGrey, kRed, {kBlue, kGreen}, kGreen};
    PlayerFactory factory{&scheme, &sessions, bus};
};

TEST_F(PlayerFactoryTest, HandsOutOneHumanOneNeutralAndTheAiColoursInOrder) {
    auto h = factory.CreateHuman();
    auto a1 = factory.CreateAi(2.5f);
    // The second AI gets the second colour of the list, whatever interval it is given.
    auto a2 = factory.CreateAi(8.5f);
    auto n = factory.CreateNeutral();
    EXPECT_EQ(h->Type(), OwnerTypes::Human);
    EXPECT_EQ(h->Color(), kRed);
    EXPECT_EQ(a1->Type(), OwnerTypes::AI);
    EXPECT_EQ(a1->Color(), kBlue);
    EXPECT_EQ(a2->Color(), kGreen);
    EXPECT_EQ(n->Type(), OwnerTypes::Neutral);
    EXPECT_EQ(n->Color(), kGrey);
}

TEST_F(PlayerFactoryTest, RefusesSecondsUntilReset) {
    // The list holds two AI colours, so these four calls use up everything the factory can hand
    // out before Reset.
    auto h = factory.CreateHuman();
    auto n = factory.CreateNeutral();
    auto a1 = factory.CreateAi(3.0f);
    auto a2 = factory.CreateAi(3.0f);
    // Returns the text of the error, or "nothing" if the call succeeds, so a missing refusal shows
    // up as a plain mismatch.
    const auto message = [](auto make) {
        try {
            make();
        } catch (const engine::InvalidOperationException& e) {
            return std::string(e.what());
        }
        return std::string("nothing");
    };
    EXPECT_EQ(message([&] { factory.CreateHuman(); }),
              "Human player already was created. Use Reset");
    EXPECT_EQ(message([&] { factory.CreateNeutral(); }),
              "Neutral player already was created. Use Reset");
    EXPECT_EQ(message([&] { factory.CreateAi(3.0f); }),
              "There is not enough ai player colors variants to create another player. Use Reset");

    // Reset starts the colour list over at blue and allows a human and a neutral player again,
    // even though the earlier players still exist.
    factory.Reset();
    EXPECT_EQ(factory.CreateAi(3.0f)->Color(), kBlue);
    EXPECT_NE(factory.CreateHuman(), nullptr);
    EXPECT_NE(factory.CreateNeutral(), nullptr);
}

TEST_F(PlayerFactoryTest, AnEmptyAiListRefusesTheFirstAi) {
    ColorScheme noAi{kGrey, kRed, {}, kGreen};
    PlayerFactory f(&noAi, &sessions, bus);
    EXPECT_THROW(f.CreateAi(3.0f), engine::InvalidOperationException);
}

TEST_F(PlayerFactoryTest, TheAiColoursAreTheSchemesOwnList) {
    ColorScheme one{kGrey, kRed, {kBlue}, kGreen};
    PlayerFactory f(&one, &sessions, bus);
    auto first = f.CreateAi(3.0f);
    // The colour is added after the factory was built and its only one handed out. A factory
    // working on its own copy of the list would refuse the second AI.
    one.AiColors.push_back(kGreen);
    EXPECT_EQ(f.CreateAi(3.0f)->Color(), kGreen);
}

TEST_F(PlayerFactoryTest, MissingCollaboratorsAreNamedInOrder) {
    using valdrum_test::NamedParameter;
    EXPECT_EQ(NamedParameter([&] { PlayerFactory(nullptr, nullptr, nullptr); }), "colorSettings");
    EXPECT_EQ(NamedParameter([&] { PlayerFactory(&scheme, nullptr, nullptr); }), "sessionManager");
    EXPECT_EQ(NamedParameter([&] { PlayerFactory(&scheme, &sessions, nullptr); }),
              "battleEventsManager");
}

TEST_F(PlayerFactoryTest, TheContainerBuildsItThroughItsConstructor) {
    // Only the scheme is bound here, so the container must already be able to supply the session
    // manager and the bus.
    container->Bind<ColorScheme>().FromInstance(&scheme);
    auto made = container->Instantiate<PlayerFactory>();
    EXPECT_EQ(made->CreateHuman()->Color(), kRed);
}

}  // namespace
}  // namespace Project_Valdrum::Tests
