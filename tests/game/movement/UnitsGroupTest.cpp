/*
 * Checks a group of units from the moment it is sent until it is gone: lines leaving the garrison,
 * the march, arrival at friendly, neutral and enemy points, death, session end and construction.
 * The tests garrison the points with Hold before Send makes the group, because units are drawn
 * from the garrison as they leave. Bus events go into one log in order of arrival, which the tests
 * count. Knights are run until their group is gone; statues stay in place, so their counts change
 * only by leaving, dying or being dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/InvalidOperationException.h"
#include "engine/core/WeakRef.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/contracts/CreateUnitEvent.h"
#include "game/contracts/CreateUnitsGroupEvent.h"
#include "game/contracts/SiegeEvent.h"
#include "game/contracts/UnitDeadEvent.h"
#include "game/contracts/UnitMoveNextEvent.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/ValdrumMath.h"
#include "tests/game/movement/MovementFixture.h"
#include "tests/support/NamedParameter.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::BonusTypes;
using Project_Valdrum::Castle;
using Project_Valdrum::UnitInGroup;
using Project_Valdrum::UnitsGroup;
using Project_Valdrum::Village;
namespace Events = Project_Valdrum::Events;

// A, B and C in a row, 1.5 apart, joined by roads with a point every 0.25; a fast knight (an
// ATTACK type) and a statue that does not walk.
class GroupTest : public ::testing::Test, protected MovementFixture {
  protected:
    // The member initializers have already made the types and points when Ready() runs. The
    // handlers are subscribed before any group is sent, which lets the log catch the first line.
    GroupTest() {
        Ready();
        Connect(a, b, Inner(0.0f));
        Connect(b, c, Inner(1.5f));
        bus->Subscribe<Events::CreateUnitsGroupEvent>(
            [this](const Events::ICommonEvent&) { log.push_back("group"); });
        bus->Subscribe<Events::CreateUnitEvent>(
            [this](const Events::ICommonEvent&) { log.push_back("unit"); });
        bus->Subscribe<Events::SiegeEvent>(
            [this](const Events::ICommonEvent&) { log.push_back("siege"); });
        // The number of dead goes into the entry, so a test can tell one unit's death, "dead 1",
        // from a village losing two at once, "dead 2".
        bus->Subscribe<Events::UnitDeadEvent>([this](const Events::ICommonEvent& e) {
            const auto& dead = static_cast<const Events::UnitDeadEvent&>(e);
            log.push_back("dead " + std::to_string(dead.Count()));
        });
    }

    // An x0 of 1.5 gives 1.75, 2.0, 2.25, 2.5 and 2.75; with its two ends a road has six pieces of
    // 0.25.
    static std::vector<Vec3> Inner(float x0) {
        std::vector<Vec3> points;
        for (int i = 1; i < 6; ++i) {
            points.push_back({x0 + 0.25f * static_cast<float>(i), 0.0f, 0.0f});
        }
        return points;
    }

    UnitsGroup* Send(Project_Valdrum::ControlPoint* from, Project_Valdrum::ControlPoint* to,
                     int count, Project_Valdrum::UnitType& type, FakePlayer* owner = nullptr) {
        auto route = Project_Valdrum::ValdrumMath::DijkstraPath(from, to);
        EXPECT_TRUE(route.has_value());
        auto path = std::make_unique<Project_Valdrum::PathWithRoad>(from, to, *route);
        auto* group = dynamic_cast<UnitsGroup*>(
            groupsFactory->Create(owner ? owner : &human, &type, std::move(path), count));
        // Tracks the latest group only; a second Send in a test moves GroupGone() to the new
        // group.
        groupRef.Reset(group);
        return group;
    }
    bool GroupGone() const { return groupRef.IsGone(); }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    Project_Valdrum::UnitType& knight = AddUnitType(BonusTypes::ATTACK, "Knight", 2.0f);
    Project_Valdrum::UnitType& statue = AddUnitType(BonusTypes::DEFENCE, "Statue", 0.0f);
    Village* a = Point("A", {0, 0, 0});
    Village* b = Point("B", {1.5f, 0, 0});
    Castle* c = Point<Castle>("C", {3, 0, 0});
    engine::WeakRef<UnitsGroup> groupRef;
    std::vector<std::string> log;
};

// count is what Send asks for and garrison what A holds. firstLine, afterOneWait and left are the
// units out at once, after the first wait and in the end.
struct LeavingCase {
    int count;
    int garrison;
    int firstLine;
    int afterOneWait;
    int left;
};

class LeavingTest : public GroupTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTest, UnitsLeaveLineByLineUntilTheCountOrTheGarrisonRunsOut) {
    const LeavingCase& t = GetParam();
    Hold(a, statue, t.garrison, &human);
    Hold(b, statue, 0, &human);
    UnitsGroup* group = Send(a, b, t.count, statue);
    // The first line is out at once...
    EXPECT_EQ(group->UnitsCount(), t.firstLine);
    // ...the next 0.1 s later.
    Frames(1);
    // One frame is shorter than the wait; two together are enough for it.
    EXPECT_EQ(group->UnitsCount(), t.firstLine);
    Frames(1);
    EXPECT_EQ(group->UnitsCount(), t.afterOneWait);
    Frames(10);
    EXPECT_EQ(group->UnitsCount(), t.left);
    EXPECT_EQ(a->Garrison()->UnitsCount(), t.garrison - t.left);
    EXPECT_EQ(Count("unit"), t.left);
    EXPECT_EQ(Count("group"), 1);
    EXPECT_EQ(log.front(), "group");
}

INSTANTIATE_TEST_SUITE_P(Lines, LeavingTest,
                         ::testing::Values(
                             // Lines are always full: 5 rounds up to 6.
                             LeavingCase{5, 20, 3, 6, 6},
                             // The garrison runs out in the second line.
                             LeavingCase{5, 4, 3, 4, 4},
                             // A count of 0 still sends one line.
                             LeavingCase{0, 20, 3, 3, 3}));

TEST_F(GroupTest, AGroupFromAnEmptyGarrisonGetsNoUnitAndGoesAtItsFirstFrame) {
    Hold(a, statue, 0, &human);
    Hold(b, statue, 0, &human);
    UnitsGroup* group = Send(a, b, 5, statue);
    int destroyed = 0;
    group->OnGroupDestroy().AddCallable([&](engine::Object*) { ++destroyed; });
    EXPECT_EQ(group->UnitsCount(), 0);
    // The group is still there when Send returns, so a caller can subscribe to its end; the first
    // frame removes it. With no unit to send, not even the group event is raised.
    EXPECT_FALSE(GroupGone());
    Frames(1);
    EXPECT_TRUE(GroupGone());
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(GroupTest, UnitsReachingAFriendlyPointJoinItsGarrisonAndGoBackToThePool) {
    Hold(a, knight, 10, &human);
    Hold(b, knight, 2, &human);
    UnitsGroup* group = Send(a, b, 3, knight);
    std::vector<int> counts;
    std::vector<UnitInGroup*> settled;
    // Subscribed after the first line has left, so only the falls are recorded: from 3 to 2, 1 and
    // 0.
    group->OnChangeCount().AddCallable([&](engine::Object*, int n) { counts.push_back(n); });
    group->OnSettle().AddCallable([&](engine::Object*, UnitInGroup* u) { settled.push_back(u); });
    // Copied, since the group's own list empties as units settle and goes with the group.
    std::vector<UnitInGroup*> units = group->Units();

    ASSERT_TRUE(RunUntil([&] { return GroupGone(); }));
    EXPECT_EQ(b->Garrison()->UnitsCount(), 5);
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
    ASSERT_EQ(settled.size(), 3u);
    for (UnitInGroup* u : units) {
        EXPECT_FALSE(u->gameObject().ActiveSelf());
        EXPECT_EQ(u->gameObject().Parent(), &pool->gameObject());
    }
    EXPECT_EQ(Count("siege"), 0);
    // The next group of knights marches with the same units again.
    UnitsGroup* next = Send(a, b, 3, knight);
    for (UnitInGroup* u : next->Units()) {
        EXPECT_NE(std::find(units.begin(), units.end(), u), units.end());
        EXPECT_EQ(u->gameObject().Parent(), &next->gameObject());
        EXPECT_EQ(u->Health(), 100);
    }
}

TEST_F(GroupTest, UnitsMarchOnTheGroundAndPassFriendlyPointsOnTheWay) {
    Hold(a, knight, 10, &human);
    Hold(b, knight, 0, &human);
    Hold(c, knight, 0, &human);
    int moves = 0;
    bus->Subscribe<Events::UnitMoveNextEvent>([&](const Events::ICommonEvent&) { ++moves; });
    UnitsGroup* group = Send(a, c, 3, knight);
    ASSERT_TRUE(RunUntil([&] {
        // Must be asked first, because the loop below goes through the group.
        if (GroupGone()) {
            return true;
        }
        for (UnitInGroup* u : group->Units()) {
            EXPECT_EQ(u->Position().y, 0.0f);
        }
        return false;
    }));
    EXPECT_EQ(b->Garrison()->UnitsCount(), 0);
    EXPECT_EQ(c->Garrison()->UnitsCount(), 3);
    // Two roads of six pieces give each unit about 12 moves, some 36 for three units; the bound of
    // 30 leaves slack.
    EXPECT_GT(moves, 3 * 10);
}

TEST_F(GroupTest, TheFirstUnitTakesANeutralVillageWithAnEmptyGarrisonAndTheOthersJoinIt) {
    Hold(a, knight, 10, &human);
    Hold(b, statue, 0, &neutral);
    UnitsGroup* group = Send(a, b, 3, knight);
    int sieges = 0;
    group->OnSiege().AddCallable([&](engine::Object*) { ++sieges; });
    ASSERT_TRUE(RunUntil([&] { return GroupGone(); }));
    EXPECT_EQ(b->Owner(), &human);
    // The unit that takes the village stays in it, so all three are counted: the taker and the two
    // that then find a friendly point.
    EXPECT_EQ(b->Garrison()->UnitsCount(), 3);
    EXPECT_EQ(sieges, 1);
    EXPECT_EQ(Count("siege"), 1);
    EXPECT_EQ(Count("dead 1"), 0);
}

TEST_F(GroupTest, AnAttackerDiesOnTheGarrisonAndTheNextOneTakesThePoint) {
    // A knight deals 200 to a level-1 village: both of its two defenders.
    Hold(a, knight, 10, &human);
    Hold(b, statue, 2, &neutral);
    // The first knight kills both defenders (2 x 100) and dies without taking the point. The
    // second besieges an empty garrison, takes the village and moves in, and the third joins it:
    // two sieges, two units in the garrison.
    Send(a, b, 3, knight);
    ASSERT_TRUE(RunUntil([&] { return GroupGone(); }));
    EXPECT_EQ(b->Owner(), &human);
    EXPECT_EQ(b->Garrison()->UnitsCount(), 2);
    EXPECT_EQ(Count("siege"), 2);
    EXPECT_EQ(Count("dead 1"), 1);
    // The village's two dead are reported by the village.
    EXPECT_EQ(Count("dead 2"), 1);
}

TEST_F(GroupTest, EachUnitThatGetsThroughToACastleTakesOneHealthAndDies) {
    Hold(a, knight, 10, &human);
    Hold(b, knight, 0, &human);
    Hold(c, knight, 0, &ai);
    Send(a, c, 3, knight);
    ASSERT_TRUE(RunUntil([&] { return GroupGone(); }));
    // 100 - 3 = 97: the castle's garrison is empty, so no knight is stopped before the walls.
    // Unlike a village, a castle with no garrison does not change owner.
    EXPECT_EQ(static_cast<int>(c->CurrentHealth().Value()), 97);
    EXPECT_EQ(c->Owner(), &ai);
    EXPECT_EQ(Count("dead 1"), 3);
    EXPECT_EQ(Count("siege"), 3);
}

TEST_F(GroupTest, ACastleAtNoHealthIsRuinedAtEveryFurtherBlow) {
    Hold(a, knight, 10, &human);
    Hold(b, knight, 0, &human);
    Hold(c, knight, 0, &ai);
    // The three blows take 2 to 1, 0 and -1. The event comes at 0 and again at -1, so health is
    // not held at zero and a listener must expect repeats.
    c->CurrentHealth().SetValue(2);
    int ruins = 0;
    c->OnRuin().AddCallable([&](engine::Object* sender) {
        EXPECT_EQ(sender, c);
        ++ruins;
    });
    Send(a, c, 3, knight);
    ASSERT_TRUE(RunUntil([&] { return GroupGone(); }));
    EXPECT_EQ(static_cast<int>(c->CurrentHealth().Value()), -1);
    EXPECT_EQ(ruins, 2);
}

TEST_F(GroupTest, APointOnTheWayTakenByTheEnemyIsBesiegedInsteadOfPassed) {
    Hold(a, knight, 10, &human);
    Hold(b, statue, 10, &human);
    Hold(c, knight, 0, &human);
    Send(a, c, 3, knight);
    // The frame puts the units under way while B is still friendly. The group must then judge B by
    // its owner on arrival, not by the one it had when the route was chosen.
    Frames(1);
    b->SetOwner(&ai);
    ASSERT_TRUE(RunUntil([&] { return GroupGone(); }));
    // Three knights of 200 each: six of B's ten gone, B still the enemy's, nobody reached C.
    EXPECT_EQ(b->Owner(), &ai);
    EXPECT_EQ(b->Garrison()->UnitsCount(), 4);
    EXPECT_EQ(c->Garrison()->UnitsCount(), 0);
    EXPECT_EQ(Count("dead 1"), 3);
}

TEST_F(GroupTest, TheSessionEndTakesTheGroupAndItsUnitsAway) {
    Hold(a, statue, 10, &human);
    Hold(b, statue, 0, &human);
    UnitsGroup* group = Send(a, b, 6, statue);
    int hidden = 0;
    group->OnHide().AddCallable([&](engine::Object*) { ++hidden; });
    engine::WeakRef<UnitInGroup> unit(group->Units().front());
    // Ending the session does not destroy the group at once; it goes in the next frame. Its units
    // are destroyed with it instead of returning to the pool.
    sessions.EndSession(nullptr);
    EXPECT_FALSE(GroupGone());
    Frames(1);
    EXPECT_TRUE(GroupGone());
    EXPECT_TRUE(unit.IsGone());
    EXPECT_EQ(hidden, 1);
    // No second line left meanwhile.
    EXPECT_EQ(a->Garrison()->UnitsCount(), 7);
    // The group has to let go of the session event, or a later session end would call a destroyed
    // object.
    EXPECT_EQ(sessions.sessionEnd.Count(), 0);
}

TEST_F(GroupTest, ADeadUnitLeavesItsGroupAndCannotDieAgain) {
    Hold(a, statue, 10, &human);
    Hold(b, statue, 0, &human);
    UnitsGroup* group = Send(a, b, 3, statue);
    std::vector<int> counts;
    group->OnChangeCount().AddCallable([&](engine::Object*, int n) { counts.push_back(n); });
    UnitInGroup* unit = group->Units()[1];
    int deaths = 0;
    unit->OnDead().AddCallable([&](engine::Object* sender, UnitInGroup* u) {
        EXPECT_EQ(sender, unit);
        EXPECT_EQ(u, unit);
        ++deaths;
    });
    // The group hears of the death within Dead() itself, so no frame is needed before the counts
    // are checked.
    unit->Dead();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(counts, std::vector<int>{2});
    EXPECT_EQ(Count("dead 1"), 1);
    EXPECT_EQ(group->UnitsCount(), 2);
    try {
        unit->Dead();
        ADD_FAILURE() << "a dead unit died again";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "You cannot kill already dead units!");
    }
}

TEST_F(GroupTest, AUnitWhoseObjectWentInactiveIsDroppedAfterTheNextMarch) {
    Hold(a, statue, 10, &human);
    Hold(b, statue, 0, &human);
    UnitsGroup* group = Send(a, b, 3, statue);
    UnitInGroup* unit = group->Units()[0];
    // Switching the object off bypasses Dead(), so the group notices only when it marches in the
    // next frame and still counts 3 until then.
    unit->gameObject().SetActive(false);
    EXPECT_EQ(group->UnitsCount(), 3);
    Frames(1);
    EXPECT_EQ(group->UnitsCount(), 2);
    EXPECT_EQ(std::find(group->Units().begin(), group->Units().end(), unit), group->Units().end());
    // All of them gone that way: the group goes too.
    for (UnitInGroup* u : std::vector<UnitInGroup*>(group->Units())) {
        u->gameObject().SetActive(false);
    }
    Frames(1);
    EXPECT_TRUE(GroupGone());
}

TEST_F(GroupTest, WhenTheLastUnitIsGoneNoFurtherLineLeaves) {
    Hold(a, statue, 20, &human);
    Hold(b, statue, 0, &human);
    UnitsGroup* group = Send(a, b, 9, statue);
    // A copy, because each Dead() takes the unit out of the group's own list during the loop.
    std::vector<UnitInGroup*> units = group->Units();
    for (UnitInGroup* u : units) {
        u->Dead();
    }
    Frames(5);
    EXPECT_TRUE(GroupGone());
    // 20 - 3 = 17: the other six of the nine asked for stay at home, though five frames are more
    // than the two that release a line.
    EXPECT_EQ(a->Garrison()->UnitsCount(), 17);
    EXPECT_EQ(Count("unit"), 3);
}

TEST_F(GroupTest, MissingCollaboratorsAreNamedInOrder) {
    Hold(a, statue, 10, &human);
    Hold(b, statue, 0, &human);
    auto path = [&] {
        return std::make_unique<Project_Valdrum::PathWithRoad>(
            a, b, std::vector<Project_Valdrum::AbstractControlPoint*>{a, b});
    };
    auto construct = [&](Project_Valdrum::IPlayer* owner, Project_Valdrum::IUnitType* unit,
                         bool withPath, Project_Valdrum::UnitsPool* p,
                         Project_Valdrum::IUnitsFactory* f, Events::IEventBus* e,
                         Project_Valdrum::ISessionManager* s) -> std::string {
        // A fresh group for each case, so no attempt sees what an earlier one stored.
        auto* group = scene->CreateGameObject("UnitsGroup")->AddComponent<UnitsGroup>();
        return valdrum_test::NamedParameter(
            [&] { group->Construct(owner, unit, withPath ? path() : nullptr, 1, p, f, e, s); });
    };
    auto* f = unitsFactory.get();
    // The arguments after the one under test are missing too, so these lines pin the order of the
    // checks as well as the names. The path is the third argument but is checked last.
    EXPECT_EQ(construct(nullptr, nullptr, false, nullptr, nullptr, nullptr, nullptr), "owner");
    EXPECT_EQ(construct(&human, nullptr, false, nullptr, nullptr, nullptr, nullptr), "unit");
    EXPECT_EQ(construct(&human, &statue, false, nullptr, nullptr, nullptr, nullptr), "unitsPool");
    EXPECT_EQ(construct(&human, &statue, false, pool, nullptr, nullptr, nullptr), "unitsFactory");
    EXPECT_EQ(construct(&human, &statue, false, pool, f, nullptr, nullptr), "battleEventsBus");
    EXPECT_EQ(construct(&human, &statue, false, pool, f, bus, nullptr), "sessionManager");
    EXPECT_EQ(construct(&human, &statue, false, pool, f, bus, &sessions), "path");
    EXPECT_EQ(construct(&human, &statue, true, pool, f, bus, &sessions), "nothing");
}

}  // namespace
}  // namespace ValdrumTests
