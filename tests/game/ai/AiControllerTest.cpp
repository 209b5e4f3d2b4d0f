#include "game/ai/AiController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/ai/AiFixture.h"
#include "tests/support/NamedParameter.h"

namespace Project_Valdrum::Tests {
namespace {

using Points = std::vector<AbstractControlPoint*>;

class AiControllerTest : public ::testing::Test, public AiFixture {};

TEST_F(AiControllerTest, MissingCollaboratorsAndOwnerAreNamed) {
    auto* other = scene.CreateGameObject("Other")->AddComponent<AiController>();
    using valdrum_test::NamedParameter;
    EXPECT_EQ(NamedParameter([&] { other->Construct(nullptr, &groups); }), "sessionManager");
    EXPECT_EQ(NamedParameter([&] { other->Construct(&sessions, nullptr); }), "groupFactory");
    EXPECT_EQ(NamedParameter([&] { other->Init(5.0, nullptr); }), "owner");
    EXPECT_EQ(controller->Owner(), &me);
    EXPECT_DOUBLE_EQ(controller->IntervalTime(), 5.0);
}

TEST_F(AiControllerTest, PriorityWeighsGarrisonsAndTheKindOfTarget) {
    UnitType attack{BonusTypes::ATTACK, 10, 5, 10.0f, 0.3f};
    UnitType defence{BonusTypes::DEFENCE, 10, 5, 10.0f, 0.3f};
    struct Case {
        const char* name;
        int from;
        UnitType* fromType;
        int to;
        UnitType* toType;
        int kind;  // 0 village, 1 castle, 2 tower
        int priority;
    };
    const std::vector<Case> cases{
        {"village", 3, &plain, 5, &plain, 0, -2},
        {"castle", 10, &plain, 6, &plain, 1, 49},
        {"tower", 4, &plain, 2, &plain, 2, -13},
        {"attackers double their siege", 5, &attack, 3, &plain, 0, 7},
        {"defenders double their health", 5, &plain, 3, &defence, 0, -1},
        {"attack on a defended castle", 4, &attack, 4, &defence, 1, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Village* from = Own(0);
        from->SetGarrison(c.fromType, c.from);
        ControlPoint* to = c.kind == 1 ? static_cast<ControlPoint*>(MakePoint<Castle>("Castle"))
                           : c.kind == 2
                               ? static_cast<ControlPoint*>(MakeTower())
                               : static_cast<ControlPoint*>(MakePoint<Village>("Village"));
        to->SetGarrison(c.toType, c.to);
        AiController::SiegePair pair(from, to);
        EXPECT_EQ(pair.From, from);
        EXPECT_EQ(pair.To, to);
        EXPECT_EQ(pair.Priority, c.priority);
        to->SetGarrison(c.toType, c.to + 1);
        pair.UpdatePriority();
        EXPECT_EQ(pair.Priority, c.priority - c.toType->GetHealthModifier(BattleTypes::DEFENCE));
    }
}

TEST_F(AiControllerTest, AttacksACastleWithTheWholeGarrison) {
    Village* own = Own(10);
    Castle* castle = Hostile<Castle>(6, &human);
    Village* village = Hostile(3, &neutral);
    Connect(own, castle);
    Connect(own, village);
    StartBattle();
    RunFirstDecision();
    ASSERT_EQ(groups.sent.size(), 1u);
    const SentGroup& g = groups.sent[0];
    EXPECT_EQ(g.owner, &me);
    EXPECT_EQ(g.unit, &plain);
    EXPECT_EQ(g.from, own);
    EXPECT_EQ(g.to, castle);
    EXPECT_EQ(g.route, (Points{own, castle}));
    EXPECT_FALSE(g.offRoad);
    EXPECT_EQ(g.count, 10);
}

TEST_F(AiControllerTest, UnitsThatIgnoreRoadsGoStraight) {
    UnitInfo info(BonusTypes::NONE, "Flyer", "FlyerIcon", 4, true);
    plain.SetInfo(&info);
    Village* own = Own(10);
    Castle* castle = Hostile<Castle>(6, &human);
    Connect(own, castle);
    StartBattle();
    RunFirstDecision();
    plain.SetInfo(nullptr);
    ASSERT_EQ(groups.sent.size(), 1u);
    EXPECT_TRUE(groups.sent[0].offRoad);
    EXPECT_EQ(groups.sent[0].route, (Points{own, castle}));
}

TEST_F(AiControllerTest, AmongEqualPairsTheLastBuiltIsTaken) {
    // Every own point is paired with every listed neighbour: (a,x) (a,y) (b,x) (b,y), all 3.
    Village* a = Own(5);
    Village* b = Own(5);
    Village* x = Hostile(2, &neutral);
    Village* y = Hostile(2, &neutral);
    Connect(a, x);
    Connect(b, y);
    Connect(a, b);
    StartBattle();
    RunFirstDecision();
    ASSERT_EQ(groups.sent.size(), 1u);
    EXPECT_EQ(groups.sent[0].from, b);
    EXPECT_EQ(groups.sent[0].to, y);
}

TEST_F(AiControllerTest, ABadTowerPairTurnsToAnUpgrade) {
    Village* own = Own(6);  // 6 - 4 - 15 = -13; the upgrade costs 5
    Tower* tower = HostileTower(4, &human);
    Connect(own, tower);
    StartBattle();
    RunFirstDecision();
    EXPECT_TRUE(groups.sent.empty());
    EXPECT_TRUE(own->UpgradeInProgress());
    EXPECT_EQ(own->Garrison()->UnitsCount(), 1);
}

TEST_F(AiControllerTest, TheUpgradeGoesToTheLargestSurplusTheLastAmongEquals) {
    Village* first = Own(7);   // surplus 2
    Village* second = Own(7);  // surplus 2, later
    Village* third = Own(6);   // surplus 1
    Village* enemy = Hostile(40, &human);
    Connect(first, enemy);
    Connect(second, third);
    StartBattle();
    RunFirstDecision();
    EXPECT_TRUE(groups.sent.empty());
    EXPECT_FALSE(first->UpgradeInProgress());
    EXPECT_TRUE(second->UpgradeInProgress());
    EXPECT_FALSE(third->UpgradeInProgress());
}

TEST_F(AiControllerTest, APointShortOfItsUpgradeIsReinforcedByTheFirstThatCanCover) {
    // Towers cost 25 to upgrade, so the village at level 2 (cost 10, 6 units, 4 short) is the
    // candidate; the first other point with more than 4 units sends everything it has.
    Tower* tooFew = OwnTower(4);
    Village* candidate = Own(6);
    candidate->LevelUp();
    ASSERT_EQ(candidate->LevelUpCost(), 10);
    Tower* enough = OwnTower(5);
    Tower* more = OwnTower(9);
    Village* enemy = Hostile(40, &human);
    Connect(candidate, enemy);
    Connect(tooFew, candidate);
    Connect(candidate, enough);
    Connect(candidate, more);
    StartBattle();
    RunFirstDecision();
    ASSERT_EQ(groups.sent.size(), 1u);
    EXPECT_EQ(groups.sent[0].from, enough);
    EXPECT_EQ(groups.sent[0].to, candidate);
    EXPECT_EQ(groups.sent[0].count, 5);
    EXPECT_FALSE(candidate->UpgradeInProgress());
}

TEST_F(AiControllerTest, NoPointCanCoverTheDeficitSoNothingIsSent) {
    Village* candidate = Own(6);
    candidate->LevelUp();
    Tower* tooFew = OwnTower(4);
    Connect(candidate, tooFew);
    Connect(candidate, Hostile(40, &human));
    StartBattle();
    RunFirstDecision();
    EXPECT_TRUE(groups.sent.empty());
    EXPECT_FALSE(candidate->UpgradeInProgress());
}

TEST_F(AiControllerTest, AtTopLevelEverywhereTheWeakestNeighbourIsAttackedAtAnyPriority) {
    // Castles are at their top level. Pairs: (a,x) -7, (a,y) -5, (b,x) -6, (b,y) -4.
    Castle* a = Own<Castle>(3);
    Castle* b = Own<Castle>(4);
    Village* x = Hostile(10, &human);
    Village* y = Hostile(8, &human);
    Connect(a, x);
    Connect(b, y);
    Connect(a, b);
    StartBattle();
    RunFirstDecision();
    ASSERT_EQ(groups.sent.size(), 1u);
    EXPECT_EQ(groups.sent[0].from, b);
    EXPECT_EQ(groups.sent[0].to, y);
    EXPECT_EQ(groups.sent[0].count, 4);
}

TEST_F(AiControllerTest, AmongEquallyWeakNeighboursTheFirstListedIsAttacked) {
    Castle* own = Own<Castle>(2);
    Village* x = Hostile(8, &human);
    Village* y = Hostile(8, &human);
    Connect(own, x);
    Connect(own, y);
    StartBattle();
    RunFirstDecision();
    ASSERT_EQ(groups.sent.size(), 1u);
    EXPECT_EQ(groups.sent[0].to, x);
}

TEST_F(AiControllerTest, ATargetBehindAnotherPlayersPointIsNotAttacked) {
    // (a, castle) scores 30 - 1 + 45 = 74, the best pair, but the only way there crosses the
    // human's village; the decision sends nothing and does not fall back on another pair.
    Village* a = Own(30);
    Village* b = Own(1);
    Village* wall = Hostile(50, &human);
    Castle* castle = Hostile<Castle>(1, &human);
    Connect(a, wall);
    Connect(wall, castle);
    Connect(b, castle);
    StartBattle();
    RunFirstDecision();
    EXPECT_TRUE(groups.sent.empty());
}

TEST_F(AiControllerTest, ListsFollowTheBattle) {
    Village* a = Own(5);
    Village* b = Own(5);
    Village* x = Hostile(50, &human);  // next to both a and b
    Village* y = Hostile(50, &neutral);
    Village* z = Hostile(50, &neutral);
    Connect(a, x);
    Connect(b, x);
    Connect(b, y);
    Connect(y, z);
    StartBattle();
    EXPECT_EQ(controller->AiPoints(), (Points{a, b}));
    EXPECT_EQ(controller->NearestEnemies(), (Points{x, x, y}));

    // Taking y lists z once; y leaves the neighbours.
    y->SetOwner(&me);
    EXPECT_EQ(controller->AiPoints(), (Points{a, b, y}));
    EXPECT_EQ(controller->NearestEnemies(), (Points{x, x, z}));

    // Taking x drops only its first listing; its neighbours are all ours or listed.
    x->SetOwner(&me);
    EXPECT_EQ(controller->AiPoints(), (Points{a, b, y, x}));
    EXPECT_EQ(controller->NearestEnemies(), (Points{x, z}));

    // Losing y, which still has our b next to it: only the own list changes.
    y->SetOwner(&human);
    EXPECT_EQ(controller->AiPoints(), (Points{a, b, x}));
    EXPECT_EQ(controller->NearestEnemies(), (Points{x, z}));

    // Losing a with no own neighbour left: its first listing would go, there is none.
    Connect(a, z);
    x->SetOwner(&human);
    EXPECT_EQ(controller->AiPoints(), (Points{a, b}));
    a->SetOwner(&human);
    EXPECT_EQ(controller->AiPoints(), (Points{b}));
    EXPECT_EQ(controller->NearestEnemies(), (Points{x, z}));

    // A change between two other sides leaves the lists alone.
    z->SetOwner(&human);
    EXPECT_EQ(controller->AiPoints(), (Points{b}));
    EXPECT_EQ(controller->NearestEnemies(), (Points{x, z}));
}

TEST_F(AiControllerTest, ALostPointIsNotListedAsATarget) {
    Village* a = Own(5);
    Village* x = Hostile(50, &human);
    Connect(a, x);
    StartBattle();
    x->SetOwner(&me);
    EXPECT_EQ(controller->AiPoints(), (Points{a, x}));
    EXPECT_TRUE(controller->NearestEnemies().empty());
    a->SetOwner(&human);
    EXPECT_EQ(controller->AiPoints(), (Points{x}));
    EXPECT_TRUE(controller->NearestEnemies().empty());
}

// A point next to two of ours is listed twice; once taken, one listing is left, and the point
// is paired with itself. Such a pair is never sent: the choice goes on among the others.
TEST_F(AiControllerTest, AStaleListingOfAnOwnPointNeverSendsItAgainstItself) {
    UnitType attack{BonusTypes::ATTACK, 10, 5, 10.0f, 0.3f};
    Castle* castle = Own<Castle>(1);
    Village* village = Own(1);
    Village* x = Hostile(3, &neutral);
    Connect(castle, x);
    Connect(village, x);
    StartBattle();
    x->SetOwner(&me);
    ASSERT_EQ(controller->NearestEnemies(), (Points{x}));
    // (x, x) would score 2 x 20 - 20 = 20, the others 1 - 20: x's upgrade is the best move.
    x->SetGarrison(&attack, 20);
    EXPECT_NO_THROW(RunFirstDecision());
    EXPECT_TRUE(groups.sent.empty());
    EXPECT_TRUE(x->UpgradeInProgress());
}

TEST_F(AiControllerTest, AStaleListingIsReinforcedFromAnotherPointWhenItIsTheWeakest) {
    // Everything at its top level and nothing worth attacking: the weakest listed point is
    // the own x, and the best pair to it other than (x, x) is (b, x), at 4 - 10.
    Castle* a = Own<Castle>(3);
    Castle* b = Own<Castle>(4);
    Village* x = Hostile(3, &neutral);
    Connect(a, x);
    Connect(b, x);
    StartBattle();
    x->SetOwner(&me);
    for (int level = 1; level < x->MAX_LEVEL(); ++level) {
        x->LevelUp();
    }
    x->SetGarrison(&plain, 10);
    EXPECT_NO_THROW(RunFirstDecision());
    ASSERT_EQ(groups.sent.size(), 1u);
    EXPECT_EQ(groups.sent[0].from, b);
    EXPECT_EQ(groups.sent[0].to, x);
    EXPECT_EQ(groups.sent[0].count, 4);
}

TEST_F(AiControllerTest, DecisionsComeAtRandomisedIntervals) {
    Village* own = Own(10);
    Castle* castle = Hostile<Castle>(6, &human);
    Connect(own, castle);
    StartBattle();
    EXPECT_FALSE(controller->FirstDecisionMade());
    Advance(0.95f);
    EXPECT_TRUE(groups.sent.empty());
    Advance(80.0f);
    EXPECT_TRUE(controller->FirstDecisionMade());
    // The recording factory leaves the garrison alone, so every decision sends a group.
    ASSERT_GE(groups.sent.size(), 12u);
    EXPECT_GE(groups.sent[0].at, 1.0f - 1e-3f);
    EXPECT_LE(groups.sent[0].at, 2.5f + 0.05f + 1e-3f);
    float shortest = 100.0f;
    float longest = 0.0f;
    for (std::size_t i = 1; i < groups.sent.size(); ++i) {
        const float gap = groups.sent[i].at - groups.sent[i - 1].at;
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    EXPECT_GE(shortest, 3.5f - 1e-3f);
    EXPECT_LE(longest, 6.5f + 0.05f + 1e-3f);

    // The end of the session stops deciding and lets go of the points.
    sessions.EndSession(nullptr);
    EXPECT_FALSE(controller->FirstDecisionMade());
    const std::size_t sent = groups.sent.size();
    Advance(20.0f);
    EXPECT_EQ(groups.sent.size(), sent);
    castle->SetOwner(&me);
    EXPECT_EQ(controller->AiPoints(), (Points{own}));
    // Nor does a later unit choice wake it.
    StartBattle();
    Advance(10.0f);
    EXPECT_EQ(groups.sent.size(), sent);
}

TEST_F(AiControllerTest, WithoutPointsNothingHappens) {
    Hostile(3, &human);
    StartBattle();
    Advance(20.0f);
    EXPECT_TRUE(controller->AiPoints().empty());
    EXPECT_TRUE(groups.sent.empty());
}

}  // namespace
}  // namespace Project_Valdrum::Tests
