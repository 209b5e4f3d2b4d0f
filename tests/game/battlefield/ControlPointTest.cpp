/*
 * Drives control points, mostly villages, through set-up, production, capture, upgrade and
 * destruction, and checks what each step does to garrison, level, owner and effects. SetUpVillage
 * builds a point and Watch ties its callbacks to one journal, which also counts what the bus
 * carries. The tests advance clock.Tick for the production cycle and Frames for upgrades. The
 * players listen on the same bus, so events published by hand change how much a point may still
 * produce. The garrison handed to SetUpVillage is not part of a player's count, which therefore
 * starts at 0 and can go negative.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattlefieldFixture.h"
#include "engine/core/InvalidOperationException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/scene/Transform.h"
#include "game/battlefield/AiPlayer.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/battlefield/NeutralPlayer.h"
#include "game/battlefield/Village.h"
#include "game/contracts/ControlPointChangeOwnerEvent.h"
#include "game/contracts/ControlPointStartUpgradeEvent.h"
#include "game/contracts/IncomeEvent.h"
#include "game/contracts/UnitDeadEvent.h"
#include "game/presentation/UpgradeFX.h"
#include "tests/support/NamedParameter.h"

namespace Project_Valdrum::Tests {
namespace {

using namespace Events;

const ColorRGBA kRed{1, 0, 0, 1};
const ColorRGBA kBlue{0, 0, 1, 1};
const ColorRGBA kGrey{0.5f, 0.5f, 0.5f, 1};

// What a point and the bus report during a test.
struct Journal {
    // The vectors are filled by the callbacks of watched points, the bus counters by the fixture's
    // own subscriptions. A village's set-up therefore shows in the counters but not in the
    // vectors.
    std::vector<int> incomes;
    std::vector<int> levelUps;
    std::vector<float> upgradeTicks;
    // Holds nullptr for a point that was left without an owner.
    std::vector<IPlayer*> owners;
    int busIncomes = 0;
    int busOwnerChanges = 0;
    int busUpgradeStarts = 0;
    int busDead = 0;
    int lastIncomeValue = 0;
    int lastUpgradeCost = 0;
};

// The fixture base is constructed before the members, so the sessions and the bus exist when the
// players are built from them. The constructor body runs last and can rely on the players and the
// journal.
class ControlPointTest : public ::testing::Test, public BattlefieldFixture {
  protected:
    ControlPointTest() {
        // A quick unit with no starting units, so that players start below their bounds.
        units.Units.emplace_back(BonusTypes::ATTACK, 0, 5, 10.0f, 0.3f);
        units.Units.emplace_back(BonusTypes::PEASANT, 0, 1, 10.0f, 0.3f);
        // The first type a player gets fixes its count, here at 0. A type with 40 starting units
        // would put the player above the 10 that one level 1 village allows, and the village would
        // produce nothing.
        human.SetUnitType(attack());
        ai.SetUnitType(attack());
        // The cast to the concrete event relies on the bus calling a handler only for the type it
        // subscribed to.
        bus->Subscribe<IncomeEvent>([this](const ICommonEvent& e) {
            ++journal.busIncomes;
            journal.lastIncomeValue = static_cast<const IncomeEvent&>(e).Value();
        });
        bus->Subscribe<ControlPointChangeOwnerEvent>(
            [this](const ICommonEvent&) { ++journal.busOwnerChanges; });
        bus->Subscribe<ControlPointStartUpgradeEvent>([this](const ICommonEvent& e) {
            ++journal.busUpgradeStarts;
            journal.lastUpgradeCost = static_cast<const ControlPointStartUpgradeEvent&>(e).Cost();
        });
        bus->Subscribe<UnitDeadEvent>([this](const ICommonEvent&) { ++journal.busDead; });
    }

    UnitType* attack() { return &units.Units[0]; }

    void Watch(ControlPoint* point) {
        point->OnIncome().AddCallable(
            [this](engine::Object*, int a) { journal.incomes.push_back(a); });
        point->OnLevelUp().AddCallable(
            [this](engine::Object*, int l) { journal.levelUps.push_back(l); });
        point->OnUpgradeTick().AddCallable(
            [this](engine::Object*, float t) { journal.upgradeTicks.push_back(t); });
        point->OnChangeOwner().AddCallable(
            [this](engine::Object*, IPlayer* p) { journal.owners.push_back(p); });
    }

    // A village set up for the session as the session manager does it, at the given level.
    Village* SetUpVillage(IPlayer* owner, int garrison, int level = 1) {
        // The produced type is the one the garrison holds, and each of the five levels gets a look
        // of its own, which ActiveLooks reads back.
        auto* village = MakePoint<Village>("Village", R"({"_unitProduces": "ATTACK",
            "_levelViews": [{"path": "L1"}, {"path": "L2"}, {"path": "L3"}, {"path": "L4"},
                            {"path": "L5"}]})");
        village->SetGarrison(attack(), garrison);
        village->SetOwner(owner);
        // Levels are raised only once the owner is set, because a change of owner can take a level
        // away. LevelUp publishes nothing on the bus, so the owner's bound stays at the 10 of a
        // level 1 village whatever level is asked for.
        for (int l = 1; l < level; ++l) {
            village->LevelUp();
        }
        // Watching starts last, so the owner change and the level-ups of the set-up stay out of
        // the journal's vectors.
        Watch(village);
        return village;
    }

    // Ticks until the point reports income; the number of ticks, or 0 within the limit.
    int TicksToIncome(ControlPoint* point, int limit = 1000) {
        // The size is compared with the one at the start, so earlier incomes do not matter.
        // Returning on the very tick of the income lets two calls in a row measure two consecutive
        // cycles. The journal is shared, so income from another watched point would end the count
        // too.
        const std::size_t before = journal.incomes.size();
        for (int t = 1; t <= limit; ++t) {
            clock.Tick();
            if (journal.incomes.size() > before) {
                return t;
            }
        }
        (void)point;
        return 0;
    }

    // Index 0 stands for the look of level 1. The point needs the looks L1 to L5, as SetUpVillage
    // names them.
    static std::vector<bool> ActiveLooks(ControlPoint* point) {
        std::vector<bool> out;
        for (const char* name : {"L1", "L2", "L3", "L4", "L5"}) {
            out.push_back(point->gameObject().Find(name)->ActiveSelf());
        }
        return out;
    }

    HumanPlayer human{kRed, &sessions, bus};
    AiPlayer ai{5.0, kBlue, &sessions, bus};
    NeutralPlayer neutral{kGrey, &sessions, bus};
    Journal journal;
};

// Each call supplies one more valid argument than the last, which shows that the checks run in
// parameter order and stop at the first null.
TEST_F(ControlPointTest, InjectionNamesWhatIsMissingInOrder) {
    engine::GameObject* object = scene.CreateGameObject("Bare");
    auto* village = object->AddComponent<Village>();
    using valdrum_test::NamedParameter;
    // Village has a Construct of its own with a single parameter, so the base version has to be
    // called by its qualified name.
    EXPECT_EQ(NamedParameter([&] { village->ControlPoint::Construct(nullptr, nullptr, nullptr); }),
              "timeManager");
    EXPECT_EQ(NamedParameter([&] { village->ControlPoint::Construct(&clock, nullptr, nullptr); }),
              "battleEventBus");
    EXPECT_EQ(NamedParameter([&] { village->ControlPoint::Construct(&clock, bus, nullptr); }),
              "upgradeFXPool");
    try {
        // All three arguments are valid here, so the error can only come from the bare object,
        // which carries no view.
        village->ControlPoint::Construct(&clock, bus, Pool());
        // Without this the test would pass silently if nothing were thrown.
        FAIL() << "no error without a view";
    } catch (const engine::MissingComponentException& e) {
        EXPECT_STREQ(e.what(), "There is no IControlPointView component on game object");
    }
    EXPECT_EQ(NamedParameter([&] { village->Construct(nullptr); }), "unitsDataBase");
}

TEST_F(ControlPointTest, AuthoredFieldsAreReadFromTheTemplate) {
    auto* village = MakePoint<Village>("Village", R"({"_initialOwner": "AI",
        "_initialUnitsCount": 7, "_unitProduces": "ATTACK", "_hudTarget": {"path": "Plate"},
        "_levelViews": [{"path": "L1"}, {"path": "L2"}]})");
    EXPECT_EQ(village->InitialOwner(), OwnerTypes::AI);
    EXPECT_EQ(village->InitialUnitsCount(), 7);
    EXPECT_EQ(village->UnitProduces(), attack());
    EXPECT_EQ(village->HUDTarget(), &village->gameObject().Find("Plate")->GetTransform());
    auto* castle = MakePoint<Castle>("Castle", R"({"_healthHUDTarget": {"path": "Plate"}})");
    // The castle's template names neither owner nor units, so these are the defaults.
    EXPECT_EQ(castle->InitialOwner(), OwnerTypes::Neutral);
    EXPECT_EQ(castle->InitialUnitsCount(), 0);
    EXPECT_EQ(castle->HUDHealthTarget(), &castle->gameObject().Find("Plate")->GetTransform());
}

TEST_F(ControlPointTest, AFreshPointHasNoOwnerNorGarrisonAndListensToTheClock) {
    const std::size_t before = clock.onTick.Count();
    auto* village = MakePoint<Village>("Village");
    EXPECT_EQ(village->Owner(), nullptr);
    EXPECT_EQ(village->Garrison(), nullptr);
    EXPECT_EQ(village->Level(), 1);
    EXPECT_EQ(village->LevelUpCost(), 5);
    EXPECT_FLOAT_EQ(village->DefenceModifier(), 1.0f);
    EXPECT_FLOAT_EQ(village->UpgradeDuratation(), 4.0f);
    EXPECT_FALSE(village->UpgradeInProgress());
    // The point adds exactly one clock listener, and does so before it has an owner or a garrison.
    EXPECT_EQ(clock.onTick.Count(), before + 1);
    clock.Tick(200);  // not set up: nothing to produce, nothing fails
}

TEST_F(ControlPointTest, SetUpGivesGarrisonCapacityAndLevelOne) {
    Village* village = SetUpVillage(&human, 3);
    ASSERT_NE(village->Garrison(), nullptr);
    EXPECT_EQ(village->Garrison()->Unit(), attack());
    EXPECT_EQ(village->Garrison()->UnitsCount(), 3);
    EXPECT_EQ(village->Garrison()->MaxCount(), 10);
    EXPECT_EQ(village->Owner(), &human);
    EXPECT_EQ(village->Level(), 1);
    auto* view = village->gameObject().GetComponent<RecordingView>();
    // The view hears of the owner once, and so does the bus, although the point was not being
    // watched yet.
    EXPECT_EQ(view->owners, (std::vector<IPlayer*>{&human}));
    EXPECT_EQ(journal.busOwnerChanges, 1);
    // The owner's bound follows the change of owner: a lone level 1 village brings it to 10.
    EXPECT_EQ(human.UnitsMaxCount(), 10);
}

TEST_F(ControlPointTest, TheCycleCountsTicksByLevel) {
    struct Case {
        int level;
        int ticks;
    };
    // Levels 1 and 2 share the full 100 ticks. The later ones match 100 divided by 2, 3 and 4,
    // with 33.3 taken up to the whole tick 34.
    for (const Case& c : {Case{1, 100}, Case{2, 100}, Case{3, 50}, Case{4, 34}, Case{5, 25}}) {
        Village* village = SetUpVillage(&human, 0, c.level);
        EXPECT_EQ(TicksToIncome(village), c.ticks) << "level " << c.level;
        EXPECT_EQ(TicksToIncome(village), c.ticks) << "level " << c.level << ", second cycle";
        // The deaths take the owner's count back to 0. The bound is 10 at each level here, so
        // units left over from one case would cut or stop the income of the next.
        bus->Publish(UnitDeadEvent(&human, attack(), nullptr, human.UnitsCount()));
        scene.DestroyImmediate(&village->gameObject());
        // The list must not keep the destroyed village, since the next change of owner adds up the
        // capacities of the points again.
        location->points.clear();
    }
}

TEST_F(ControlPointTest, IncomeIsBoundByTheCapacityAndReported) {
    Village* village = SetUpVillage(&human, 8);
    EXPECT_EQ(TicksToIncome(village), 100);
    EXPECT_EQ(village->Garrison()->UnitsCount(), 10);
    // The garrison has room for 10 - 8 = 2, less than the owner has, so 2 is produced. The owner's
    // count then becomes 2 and not 10, because the first 8 were never announced on the bus.
    EXPECT_EQ(journal.incomes, (std::vector<int>{2}));
    EXPECT_EQ(journal.busIncomes, 1);
    EXPECT_EQ(journal.lastIncomeValue, 2);
    EXPECT_EQ(human.UnitsCount(), 2);
    // Full: the next cycles pass without income.
    EXPECT_EQ(TicksToIncome(village, 300), 0);
}

TEST_F(ControlPointTest, IncomeIsBoundByTheOwnersCount) {
    Village* village = SetUpVillage(&human, 0);
    bus->Publish(IncomeEvent(village, 7));  // the owner now counts 7 of its bound of 10
    EXPECT_EQ(TicksToIncome(village), 100);
    // The garrison has room for 10, but the owner only for 10 - 7 = 3, and the smaller room
    // decides.
    EXPECT_EQ(journal.incomes, (std::vector<int>{3}));
    EXPECT_EQ(human.UnitsCount(), 10);
}

TEST_F(ControlPointTest, AnOwnerAtItsBoundGetsNothingButTheCyclesGoOn) {
    Village* village = SetUpVillage(&human, 0);
    bus->Publish(IncomeEvent(village, 10));
    clock.Tick(150);
    EXPECT_TRUE(journal.incomes.empty());
    // Ten deaths bring the count from 10 to 0, so the owner has room again in the middle of the
    // second cycle.
    bus->Publish(UnitDeadEvent(&human, attack(), nullptr, 10));
    // The cycle restarted at tick 100: the next income comes 50 ticks later.
    EXPECT_EQ(TicksToIncome(village), 50);
}

TEST_F(ControlPointTest, NeutralPointsNeverProduce) {
    Village* village = SetUpVillage(&neutral, 0);
    // Cycles end at ticks 100 and 200, so the point is 50 ticks into its third one when it is
    // captured. The capture starts that one over, which gives 100 further ticks and not 50.
    clock.Tick(250);
    EXPECT_TRUE(journal.incomes.empty());
    EXPECT_EQ(village->Garrison()->UnitsCount(), 0);
    // Its cycle still restarts: taken at tick 250, it produces a full cycle later.
    village->SetOwner(&human);
    EXPECT_EQ(TicksToIncome(village), 100);
}

// Three captures in a row take the level from 3 to 2, to 1, and leave it at 1. Cost, capacity,
// defence and the single active look follow the level.
TEST_F(ControlPointTest, ACaptureDropsOneLevelButNeverBelowOne) {
    Village* village = SetUpVillage(&human, 0, 3);
    EXPECT_EQ(ActiveLooks(village), (std::vector<bool>{false, false, true, false, false}));
    village->SetOwner(&ai);
    EXPECT_EQ(village->Level(), 2);
    EXPECT_EQ(village->LevelUpCost(), 10);
    EXPECT_EQ(village->Garrison()->MaxCount(), 15);
    EXPECT_FLOAT_EQ(village->DefenceModifier(), 1.25f);
    EXPECT_EQ(ActiveLooks(village), (std::vector<bool>{false, true, false, false, false}));
    village->SetOwner(&human);
    village->SetOwner(&ai);
    EXPECT_EQ(village->Level(), 1);
    EXPECT_EQ(ActiveLooks(village), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(journal.owners, (std::vector<IPlayer*>{&ai, &human, &ai}));
}

TEST_F(ControlPointTest, ACaptureRestartsTheCycle) {
    Village* village = SetUpVillage(&human, 0);
    clock.Tick(60);
    village->SetOwner(&ai);
    // The 60 ticks already run are lost; had they counted, the income would come after 40.
    EXPECT_EQ(TicksToIncome(village), 100);
}

TEST_F(ControlPointTest, TheCurrentOwnerIsRefused) {
    Village* village = SetUpVillage(&human, 0, 2);
    // The set-up has already published one change, so the test compares with this number and not
    // with 0.
    const int changes = journal.busOwnerChanges;
    try {
        village->SetOwner(&human);
        FAIL() << "accepted its own owner";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "Can't change owner because the control point already belongs to this owner.");
    }
    // The refusal comes before anything is altered: the level, the bus and the point's own
    // callbacks stay untouched.
    EXPECT_EQ(village->Level(), 2);
    EXPECT_EQ(journal.busOwnerChanges, changes);
    EXPECT_TRUE(journal.owners.empty());

    auto* fresh = MakePoint<Village>("Village");
    // A fresh point has no owner, so nullptr is its current owner and is refused by the same rule.
    EXPECT_THROW(fresh->SetOwner(nullptr), engine::InvalidOperationException);
}

TEST_F(ControlPointTest, AChangeToNoOwnerKeepsTheColour) {
    Village* village = SetUpVillage(&human, 0);
    village->SetOwner(nullptr);
    EXPECT_EQ(village->Owner(), nullptr);
    auto* view = village->gameObject().GetComponent<RecordingView>();
    // The view is not told about the missing owner and keeps the last one, while the point's
    // callback does report nullptr.
    EXPECT_EQ(view->owners, (std::vector<IPlayer*>{&human}));
    EXPECT_EQ(journal.owners, (std::vector<IPlayer*>{nullptr}));
}

TEST_F(ControlPointTest, GarrisonDeathsAreReportedForTheOwner) {
    Village* village = SetUpVillage(&human, 4);
    // Damage is passed as a negative number. Four units hold 400, so 150 remains, which is one
    // whole unit: three deaths, reported in a single event.
    village->Garrison()->TakeDamage(-250);
    EXPECT_EQ(journal.busDead, 1);
    EXPECT_EQ(human.UnitsCount(), -3);  // 400 - 250 leaves one whole unit
}

TEST_F(ControlPointTest, ACompletedUpgrade) {
    Village* village = SetUpVillage(&human, 5);
    village->StartUpgrade();
    EXPECT_TRUE(village->UpgradeInProgress());
    // The cost of 5 is paid from the garrison at the start, and the bus takes the same 5 from the
    // owner's count, from 0 to -5.
    EXPECT_EQ(village->Garrison()->UnitsCount(), 0);
    EXPECT_EQ(journal.busUpgradeStarts, 1);
    EXPECT_EQ(journal.lastUpgradeCost, 5);
    EXPECT_EQ(human.UnitsCount(), -5);
    ASSERT_EQ(pool->gameObject().ChildCount(), 1u);
    engine::GameObject* shown = pool->gameObject().Child(0);
    EXPECT_EQ(shown->Name(), "UpgradeAnimation(Clone)");
    EXPECT_TRUE(shown->ActiveSelf());

    // Forty frames add up to about 4.0 seconds, yet the upgrade is still running; the next frame
    // completes it.
    Frames(40);
    EXPECT_EQ(journal.upgradeTicks.size(), 40u);
    EXPECT_TRUE(journal.levelUps.empty());
    Frames(1);
    // 41 steps of a float timer, the last near 4.1, then the final report of exactly 4.
    ASSERT_EQ(journal.upgradeTicks.size(), 42u);
    EXPECT_NEAR(journal.upgradeTicks[40], 4.1f, 1e-5f);
    EXPECT_EQ(journal.upgradeTicks[41], 4.0f);
    EXPECT_EQ(journal.levelUps, (std::vector<int>{2}));
    EXPECT_FALSE(village->UpgradeInProgress());
    EXPECT_EQ(village->Level(), 2);
    EXPECT_EQ(village->Garrison()->MaxCount(), 15);
    EXPECT_FALSE(shown->ActiveSelf());

    // The completion effect, for 0.4 s.
    ASSERT_EQ(pool->gameObject().ChildCount(), 2u);
    engine::GameObject* done = pool->gameObject().Child(1);
    EXPECT_EQ(done->Name(), "UpgradeDoneAnimation(Clone)");
    EXPECT_TRUE(done->ActiveSelf());
    Frames(3);
    EXPECT_TRUE(done->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(done->ActiveSelf());
}

TEST_F(ControlPointTest, ACompletedUpgradeRestartsTheCycle) {
    Village* village = SetUpVillage(&human, 5);
    clock.Tick(30);
    village->StartUpgrade();
    Frames(41);
    // The 30 ticks from before the upgrade do not count towards this cycle. Level 2 needs the same
    // 100 ticks as level 1.
    EXPECT_EQ(TicksToIncome(village), 100);
}

TEST_F(ControlPointTest, NoIncomeDuringAnUpgradeAndItsCyclesAreLost) {
    Village* village = SetUpVillage(&human, 5);
    // The cycle has 10 ticks left when the upgrade starts, so cycles end 10 and 110 ticks into the
    // upgrade. Neither income is made up for later.
    clock.Tick(90);
    village->StartUpgrade();
    clock.Tick(150);  // cycles end during the upgrade: each restarts, none produces
    EXPECT_TRUE(journal.incomes.empty());
    Frames(41);
    EXPECT_EQ(TicksToIncome(village), 100);
}

TEST_F(ControlPointTest, UpgradesThatCannotStartDoNothing) {
    // Four units cannot pay the cost of 5.
    Village* poor = SetUpVillage(&human, 4);
    poor->StartUpgrade();
    EXPECT_FALSE(poor->UpgradeInProgress());
    EXPECT_EQ(poor->Garrison()->UnitsCount(), 4);

    // The garrison of 40 could pay the 25, so it is the top level alone that stops this upgrade.
    Village* top = SetUpVillage(&human, 40, 5);
    EXPECT_EQ(top->LevelUpCost(), 25);
    top->StartUpgrade();
    EXPECT_FALSE(top->UpgradeInProgress());
    EXPECT_EQ(top->Garrison()->UnitsCount(), 40);

    // The second call is ignored although the remaining 7 units could pay again: 12 - 5 = 7, not
    // 2.
    Village* busy = SetUpVillage(&human, 12);
    busy->StartUpgrade();
    busy->StartUpgrade();
    EXPECT_EQ(busy->Garrison()->UnitsCount(), 7);

    // This point was never given a garrison or an owner; the call has to leave it as it is.
    auto* unset = MakePoint<Village>("Village");
    unset->StartUpgrade();
    EXPECT_FALSE(unset->UpgradeInProgress());
    // Of the four villages only the third one started an upgrade.
    EXPECT_EQ(journal.busUpgradeStarts, 1);
}

TEST_F(ControlPointTest, ACaptureBreaksTheUpgrade) {
    Village* village = SetUpVillage(&human, 10, 2);
    village->StartUpgrade();
    Frames(20);
    engine::GameObject* shown = pool->gameObject().Child(0);
    ASSERT_TRUE(shown->ActiveSelf());
    // The broken upgrade takes the place of the usual loss of a level, so level 2 stays 2. The
    // last line of the test shows the contrast: with no upgrade running, a capture takes level 3
    // down to 2.
    village->SetOwner(&ai);
    // The level is kept, the effect goes at once, the cost stays paid.
    EXPECT_EQ(village->Level(), 2);
    EXPECT_FALSE(village->UpgradeInProgress());
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_EQ(village->Garrison()->UnitsCount(), 0);
    EXPECT_EQ(human.UnitsCount(), -10);
    Frames(50);
    // One report for each of the 20 frames before the capture, then none: the timer has stopped
    // and no final report is made.
    EXPECT_EQ(journal.upgradeTicks.size(), 20u);
    EXPECT_TRUE(journal.levelUps.empty());
    EXPECT_EQ(village->Level(), 2);
    // It can upgrade again, and the effect comes back from the pool.
    village->Garrison()->Add(10);
    village->StartUpgrade();
    EXPECT_TRUE(village->UpgradeInProgress());
    // Still one child, so the effect object of the broken upgrade was reused and no second one was
    // created.
    EXPECT_EQ(pool->gameObject().ChildCount(), 1u);
    EXPECT_TRUE(shown->ActiveSelf());
    // Only the running upgrade listens for the capture.
    Frames(41);
    EXPECT_EQ(village->Level(), 3);
    village->SetOwner(&human);
    EXPECT_EQ(village->Level(), 2);
}

TEST_F(ControlPointTest, DestroyingAnUpgradingPointReturnsItsEffect) {
    Village* village = SetUpVillage(&human, 5);
    village->StartUpgrade();
    Frames(3);
    engine::GameObject* shown = pool->gameObject().Child(0);
    const std::size_t listeners = clock.onTick.Count();
    location->points.clear();
    scene.DestroyImmediate(&village->gameObject());
    EXPECT_FALSE(shown->ActiveSelf());
    // The destroyed point takes its clock listener with it, so later ticks do not reach it.
    EXPECT_EQ(clock.onTick.Count(), listeners - 1);
    Frames(50);
    EXPECT_EQ(journal.upgradeTicks.size(), 3u);
}

TEST_F(ControlPointTest, ANeutralVillageProducesTheFirstTypeOfItsBonusOnlyOnceFound) {
    // The fixture already holds two types, so these become entries 2 and 3, and the later ROAD
    // type entry 4.
    units.Units.emplace_back(BonusTypes::DEFENCE, 30, 4, 10.0f, 0.3f);
    units.Units.emplace_back(BonusTypes::DEFENCE, 20, 9, 10.0f, 0.3f);
    auto* village = MakePoint<Village>("Village", R"({"_unitProduces": "ROAD"})");
    // A search that finds nothing is not final: the same village finds the ROAD type as soon as
    // the list holds one.
    EXPECT_EQ(village->UnitProduces(), nullptr);
    units.Units.emplace_back(BonusTypes::ROAD, 30, 4, 10.0f, 0.3f);
    EXPECT_EQ(village->UnitProduces(), &units.Units.back());
    auto* defender = MakePoint<Village>("Village", R"({"_unitProduces": "DEFENCE"})");
    // Two types share the DEFENCE bonus, and the first in the list is taken.
    EXPECT_EQ(defender->UnitProduces(), &units.Units[2]);
}

TEST_F(ControlPointTest, AVillageWithoutAProducedTypeStopsWithAClearError) {
    auto* village = MakePoint<Village>("Village", R"({"_unitProduces": "ROAD"})");
    village->SetGarrison(attack(), 0);
    village->SetOwner(&human);
    // The garrison's own type does not stand in for the produced one. The error surfaces from the
    // tick that ends the first cycle, not during set-up.
    EXPECT_THROW(clock.Tick(100), engine::InvalidOperationException);
}

TEST_F(ControlPointTest, AVillageCapturedAtLevelFourKeepsItsSurplus) {
    Village* village = SetUpVillage(&human, 24, 4);
    village->SetOwner(&ai);
    EXPECT_EQ(village->Level(), 3);
    EXPECT_EQ(village->Garrison()->MaxCount(), 20);
    EXPECT_FLOAT_EQ(village->DefenceModifier(), 1.5f);
    EXPECT_EQ(village->LevelUpCost(), 15);
    // The capacity falls from level 4 to level 3, yet the 24 units stay, 4 above the new limit of
    // 20.
    EXPECT_EQ(village->Garrison()->UnitsCount(), 24);
    // Four level 3 cycles of 50 ticks pass without income, ending exactly on a cycle's end.
    // Removing 5 units leaves 19, one below the limit, so the next cycle can produce.
    clock.Tick(200);
    EXPECT_TRUE(journal.incomes.empty());
    village->Garrison()->Remove(5);
    EXPECT_EQ(TicksToIncome(village), 50);
}

}  // namespace
}  // namespace Project_Valdrum::Tests
