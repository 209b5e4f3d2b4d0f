#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/contracts/UnitDeadEvent.h"
#include "game/movement/PathWithRoad.h"
#include "game/movement/PathWithoutRoad.h"
#include "game/movement/UnitsHassler.h"
#include "game/movement/ValdrumMath.h"
#include "tests/game/movement/MovementFixture.h"
#include "tests/support/NamedParameter.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::AbstractControlPoint;
using Project_Valdrum::BonusTypes;
using Project_Valdrum::UnitInGroup;
using Project_Valdrum::UnitsGroup;
using Project_Valdrum::UnitsHassler;
using Project_Valdrum::UnitType;
using Project_Valdrum::Village;

// A, B and C in a row, 3 apart, joined by straight roads with a point every 0.25; D off to the
// side with a road to A. Unit types: a walker, a statue that stays where it is put, and two
// that ignore roads (one walks, one stands). One unit a line.
class HasslerTest : public ::testing::Test, protected MovementFixture {
  protected:
    HasslerTest() {
        Ready();
        Connect(a, b, Inner(a, b));
        Connect(b, c, Inner(b, c));
        Connect(a, d, Inner(a, d));
        for (auto* p : {a, b, c, d}) {
            Hold(p, walker, 50, &neutral);
        }
        hassler = scene->CreateGameObject("Hassler")->AddComponent<UnitsHassler>();
        hassler->Construct(&sessions, bus);
    }

    std::vector<Vec3> Inner(Project_Valdrum::ControlPoint* from,
                            Project_Valdrum::ControlPoint* to) {
        const Vec3 p = from->transform().Position();
        const Vec3 q = to->transform().Position();
        std::vector<Vec3> points;
        for (int i = 1; i < 12; ++i) {
            points.push_back(p + (q - p) * (static_cast<float>(i) / 12.0f));
        }
        return points;
    }

    UnitType& AddType(const std::string& name, float speed, bool ignoreRoads, int countInLine = 1,
                      float lineDistance = 0.0f) {
        auto original = engine::GameObject::CreateDetached(name);
        original->AddComponent<UnitInGroup>();
        AddBody(*original);
        views.Units().emplace_back(BonusTypes::ATTACK, name, name, countInLine, ignoreRoads,
                                   lineDistance, original.get());
        templates.push_back(std::move(original));
        types.push_back(std::make_unique<UnitType>(BonusTypes::ATTACK, 40, 5, 10.0f, speed));
        return *types.back();
    }

    // One unit of `type` sent from `from` to `to` by `owner`.
    UnitInGroup* Send(Project_Valdrum::ControlPoint* from, Project_Valdrum::ControlPoint* to,
                      UnitType& type, FakePlayer* owner) {
        auto route = Project_Valdrum::ValdrumMath::DijkstraPath(from, to);
        std::unique_ptr<Project_Valdrum::IPath> path;
        if (views.Units()[index(type)].IgnoreRoads()) {
            path = std::make_unique<Project_Valdrum::PathWithoutRoad>(from, to, *route);
        } else {
            path = std::make_unique<Project_Valdrum::PathWithRoad>(from, to, *route);
        }
        auto* group =
            dynamic_cast<UnitsGroup*>(groupsFactory->Create(owner, &type, std::move(path), 1));
        UnitInGroup* unit = group->Units().front();
        unit->OnDead().AddCallable([this](engine::Object*, UnitInGroup* u) { dead.push_back(u); });
        return unit;
    }
    std::size_t index(const UnitType& type) const {
        for (std::size_t i = 0; i < types.size(); ++i) {
            if (types[i].get() == &type) {
                return i;
            }
        }
        return 0;
    }

    UnitType& walker = AddType("Walker", 1.0f, false);
    UnitType& statue = AddType("Statue", 0.0f, false);
    UnitType& rider = AddType("Rider", 1.0f, true);
    UnitType& rock = AddType("Rock", 0.0f, true);
    // Three a line, spread sideways.
    UnitType& column = AddType("Column", 0.8f, false, 3, 0.12f);
    // Made after the types: Ready() links them.
    Village* a = Point("A", {0, 0, 0});
    Village* b = Point("B", {3, 0, 0});
    Village* c = Point("C", {6, 0, 0});
    Village* d = Point("D", {0, 0, 3});
    UnitsHassler* hassler = nullptr;
    std::vector<UnitInGroup*> dead;
};

TEST_F(HasslerTest, MissingCollaboratorsAreNamed) {
    using valdrum_test::NamedParameter;
    auto* other = scene->CreateGameObject("Other")->AddComponent<UnitsHassler>();
    EXPECT_EQ(NamedParameter([&] { other->Construct(nullptr, bus); }), "sessionManager");
    EXPECT_EQ(NamedParameter([&] { other->Construct(&sessions, nullptr); }), "battleEventsBus");
    UnitInGroup* u = Send(a, b, statue, &human);
    EXPECT_EQ(NamedParameter([&] { UnitsHassler::HasslePair(nullptr, u, false); }), "unit1");
    EXPECT_EQ(NamedParameter([&] { UnitsHassler::HasslePair(u, nullptr, false); }), "unit2");
}

// Two statues of opposing sides on one road, put at a distance: they fight at 0.15, not 0.16.
struct FightCase {
    float distance;
    bool fight;
};
class HassleDistanceTest : public HasslerTest, public ::testing::WithParamInterface<FightCase> {};

TEST_P(HassleDistanceTest, PairedUnitsFightOnlyWithinReach) {
    UnitInGroup* u = Send(a, b, statue, &human);
    UnitInGroup* v = Send(b, a, statue, &ai);
    ASSERT_TRUE(hassler->IsPaired(u, v));
    u->Place({1.0f, 0, 0});
    v->Place({1.0f + GetParam().distance, 0, 0});
    Frames(1);
    EXPECT_EQ(dead.size(), GetParam().fight ? 2u : 0u);
    EXPECT_EQ(u->gameObject().ActiveSelf(), !GetParam().fight);
    EXPECT_EQ(v->gameObject().ActiveSelf(), !GetParam().fight);
}

INSTANTIATE_TEST_SUITE_P(Reach, HassleDistanceTest,
                         ::testing::Values(FightCase{0.15f, true}, FightCase{0.16f, false},
                                           FightCase{0.0f, true}));

TEST_F(HasslerTest, OpposingUnitsOnOneRoadPairWhenTheLaterLeaves) {
    UnitInGroup* u = Send(a, b, walker, &human);
    UnitInGroup* friendUnit = Send(a, b, walker, &human);
    UnitInGroup* v = Send(b, a, walker, &ai);
    EXPECT_TRUE(hassler->IsPaired(u, v));
    EXPECT_TRUE(hassler->IsPaired(v, friendUnit));
    EXPECT_FALSE(hassler->IsPaired(u, friendUnit));
    const auto pairs = hassler->UnitsToHassle();
    ASSERT_EQ(pairs.size(), 2u);
    // Formed by v's leaving, with the units already marching in the order they left.
    EXPECT_EQ(pairs[0].Unit1(), v);
    EXPECT_EQ(pairs[0].Unit2(), u);
    EXPECT_EQ(pairs[1].Unit2(), friendUnit);
    EXPECT_FALSE(pairs[0].IgnoreRoads());
    EXPECT_NE(pairs[0].PathRoad1(), nullptr);
    EXPECT_EQ(hassler->ActiveUnits(), (std::vector<UnitInGroup*>{u, friendUnit, v}));
}

// The human walks A→B→C; the computer's statue stands on the road B–C. They pair only when
// the walker moves onto that road, and not again after that.
TEST_F(HasslerTest, UnitsOnDifferentRoadsPairWhenOneMovesOntoTheOthersRoad) {
    Hold(a, walker, 50, &human);
    Hold(b, walker, 0, &human);
    UnitInGroup* v = Send(c, b, statue, &ai);
    v->Place({5.0f, 0, 0.5f});
    UnitInGroup* u = Send(a, c, walker, &human);
    EXPECT_FALSE(hassler->IsPaired(u, v));
    auto onSecondRoad = [&] {
        auto* path = dynamic_cast<Project_Valdrum::PathWithRoad*>(u->Path());
        return path->Road() == dynamic_cast<Project_Valdrum::PathWithRoad*>(v->Path())->Road();
    };
    ASSERT_TRUE(RunUntil(onSecondRoad, 400, 0.02f));
    EXPECT_TRUE(hassler->IsPaired(u, v));
    EXPECT_EQ(hassler->UnitsToHassle().size(), 1u);
    Frames(20, 0.02f);
    EXPECT_EQ(hassler->UnitsToHassle().size(), 1u);
}

TEST_F(HasslerTest, UnitsOffTheRoadsPairOnlyWithEachOther) {
    UnitInGroup* r1 = Send(a, b, rock, &human);
    UnitInGroup* s1 = Send(b, a, statue, &ai);
    UnitInGroup* r2 = Send(d, c, rock, &ai);
    UnitInGroup* s2 = Send(c, b, statue, &human);
    EXPECT_TRUE(hassler->IsPaired(r1, r2));
    EXPECT_TRUE(hassler->UnitsToHassle().front().IgnoreRoads());
    EXPECT_FALSE(hassler->IsPaired(r1, s1));
    EXPECT_FALSE(hassler->IsPaired(r2, s2));
    EXPECT_FALSE(hassler->IsPaired(r2, s1));
    // Off-road units meet wherever they are, and never a road-bound one.
    r1->Place({7, 0, 7});
    r2->Place({7.1f, 0, 7});
    s1->Place({7, 0, 7.05f});
    Frames(1);
    EXPECT_EQ(dead, (std::vector<UnitInGroup*>{r2, r1}));
    EXPECT_TRUE(s1->gameObject().ActiveSelf());
}

TEST_F(HasslerTest, AnOffRoadUnitGoneBeforeTheOtherLeftIsNeverItsPair) {
    UnitInGroup* r1 = Send(a, b, rock, &human);
    r1->Dead();
    UnitInGroup* r2 = Send(b, a, rock, &ai);
    EXPECT_FALSE(hassler->IsPaired(r1, r2));
    EXPECT_TRUE(hassler->UnitsToHassle().empty());
    EXPECT_EQ(hassler->ActiveUnits(), (std::vector<UnitInGroup*>{r2}));
}

TEST_F(HasslerTest, UnitsOfOneSideNeverPair) {
    Send(a, b, walker, &human);
    Send(b, a, walker, &human);
    Send(a, b, rider, &ai);
    Send(b, a, rider, &ai);
    EXPECT_TRUE(hassler->UnitsToHassle().empty());
}

// u is paired first with v1 and then with v2, all three in reach: the first fight kills u and
// v1; u, dead already, does not fight v2; the dead die after the pass, in the order listed.
TEST_F(HasslerTest, TheFallenDieAfterThePassAndFightNoMore) {
    UnitInGroup* u = Send(a, b, statue, &human);
    UnitInGroup* v1 = Send(b, a, statue, &ai);
    UnitInGroup* v2 = Send(b, a, statue, &ai);
    for (UnitInGroup* x : {u, v1, v2}) {
        x->Place({1.0f, 0, 0});
    }
    Frames(1);
    EXPECT_EQ(dead, (std::vector<UnitInGroup*>{v1, u}));
    EXPECT_TRUE(v2->gameObject().ActiveSelf());
    EXPECT_EQ(v2->Health(), 100);
    EXPECT_TRUE(hassler->UnitsToHassle().empty());
    EXPECT_EQ(hassler->ActiveUnits(), (std::vector<UnitInGroup*>{v2}));
}

// Two walkers meet head on in the middle of a road: no test needed them until they were near.
TEST_F(HasslerTest, MarchingUnitsMeetOnTheRoad) {
    UnitInGroup* u = Send(a, b, walker, &human);
    UnitInGroup* v = Send(b, a, walker, &ai);
    u->addX = u->addZ = v->addX = v->addZ = 0.0f;
    ASSERT_TRUE(RunUntil([&] { return dead.size() == 2; }, 400, 0.02f));
    EXPECT_FALSE(u->gameObject().ActiveSelf());
    EXPECT_FALSE(v->gameObject().ActiveSelf());
}

// Many units of both sides in lines of three with their sideways offsets, crossing on one road
// at frames of uneven length. Whichever pairs the detector lets wait, a pair within reach at the
// end of a frame has fought by the end of the next: one of its units, at least, is gone.
TEST_F(HasslerTest, NoPairInReachIsLeftUnfought) {
    Hold(a, column, 45, &human);
    Hold(b, column, 45, &ai);
    int deaths = 0;
    bus->Subscribe<Project_Valdrum::Events::UnitDeadEvent>(
        [&](const Project_Valdrum::Events::ICommonEvent&) { ++deaths; });
    for (auto [from, to, owner] : {std::tuple{a, b, &human}, std::tuple{b, a, &ai}}) {
        auto route = Project_Valdrum::ValdrumMath::DijkstraPath(from, to);
        groupsFactory->Create(
            owner, &column, std::make_unique<Project_Valdrum::PathWithRoad>(from, to, *route), 45);
    }
    auto& random = runtime.GetRandom();
    random.Seed(7);
    int fights = 0;
    for (int frame = 0; frame < 600; ++frame) {
        std::vector<std::pair<engine::WeakRef<UnitInGroup>, engine::WeakRef<UnitInGroup>>> inReach;
        for (const auto& p : hassler->UnitsToHassle()) {
            if (p.Distance() <= UnitsHassler::HASSLE_DISTANCE) {
                inReach.emplace_back(p.Unit1(), p.Unit2());
            }
        }
        runtime.Frame(random.Range(0.005f, 0.06f));
        for (const auto& [u, v] : inReach) {
            ASSERT_TRUE(u.IsGone() || v.IsGone() || !u->gameObject().ActiveSelf() ||
                        !v->gameObject().ActiveSelf())
                << "frame " << frame;
            ++fights;
        }
    }
    EXPECT_GT(fights, 10);
    EXPECT_GT(deaths, 20);
}

TEST_F(HasslerTest, SettledUnitsAreForgotten) {
    Hold(b, walker, 0, &human);
    UnitInGroup* u = Send(a, b, walker, &human);
    UnitInGroup* v = Send(d, a, statue, &ai);
    v->Place({0, 0, 2.9f});
    ASSERT_TRUE(RunUntil([&] { return b->Garrison()->UnitsCount() == 1; }, 400, 0.02f));
    EXPECT_EQ(hassler->ActiveUnits(), (std::vector<UnitInGroup*>{v}));
    (void)u;
}

// A group that goes takes the units it still holds along, unannounced one by one.
TEST_F(HasslerTest, AGroupThatGoesTakesItsUnitsOutOfTheFights) {
    UnitInGroup* u = Send(a, b, statue, &human);
    UnitInGroup* v = Send(b, a, statue, &ai);
    u->Place({1, 0, 0});
    v->Place({2, 0, 0});
    scene->Destroy(&u->Group()->gameObject());
    Frames(1);
    EXPECT_EQ(hassler->ActiveUnits(), (std::vector<UnitInGroup*>{v}));
    EXPECT_TRUE(hassler->UnitsToHassle().empty());
    Frames(2);
    EXPECT_TRUE(v->gameObject().ActiveSelf());
}

TEST_F(HasslerTest, TheSessionEndForgetsEveryUnitAndPair) {
    Send(a, b, walker, &human);
    Send(b, a, walker, &ai);
    sessions.EndSession(nullptr);
    EXPECT_TRUE(hassler->ActiveUnits().empty());
    EXPECT_TRUE(hassler->UnitsToHassle().empty());
    Frames(2);
    EXPECT_TRUE(dead.empty());
}

}  // namespace
}  // namespace ValdrumTests
