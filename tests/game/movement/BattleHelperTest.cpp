/*
 * Checks the arithmetic of fights by calling BattleHelper directly, with no frames run. Siege sets
 * one marching unit against a village's garrison in repeated exchanges, and RoadHassle sets two
 * units against each other. The fixture builds two connected villages and Unit() makes the
 * fighters; tests then set garrison and health before the call and read what is left after it. A
 * new unit has 100 health, and a garrison pools 100 for each of its units.
 */
#include "game/movement/BattleHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battlefield/ControlPointGarrison.h"
#include "game/movement/PathWithRoad.h"
#include "tests/game/movement/MovementFixture.h"
#include "tests/support/NamedParameter.h"

namespace ValdrumTests {
namespace {

using Project_Valdrum::BattleHelper;
using Project_Valdrum::BonusTypes;
using Project_Valdrum::UnitInGroup;
using Project_Valdrum::UnitsGroup;
using Project_Valdrum::Village;

// Units of every bonus standing in groups at A, a village B to besiege.
class BattleHelperTest : public ::testing::Test, protected MovementFixture {
  protected:
    BattleHelperTest() {
        Ready();
        Connect(a, b);
        Hold(a, attack, 100, &human);
        Hold(b, road, 0, &ai);
    }

    // A unit of the type, marching in a group of its own from A to B; it does not walk.
    UnitInGroup* Unit(Project_Valdrum::UnitType& type, FakePlayer* owner) {
        auto* group = dynamic_cast<UnitsGroup*>(groupsFactory->Create(
            owner, &type,
            std::make_unique<Project_Valdrum::PathWithRoad>(
                a, b, std::vector<Project_Valdrum::AbstractControlPoint*>{a, b}),
            0));
        return group->Units().front();
    }

    // Member initialisers run before the constructor body, so the three types are in the table
    // before Ready() links them. The references stay valid as more types are added, because each
    // type is held by its own unique_ptr.
    Project_Valdrum::UnitType& attack = AddUnitType(BonusTypes::ATTACK, "Knight", 0.0f, 1);
    Project_Valdrum::UnitType& road = AddUnitType(BonusTypes::ROAD, "Rider", 0.0f, 1);
    Project_Valdrum::UnitType& defence = AddUnitType(BonusTypes::DEFENCE, "Guard", 0.0f, 1);
    Village* a = Point("A", {0, 0, 0});
    Village* b = Point("B", {1, 0, 0});
};

struct SiegeCase {
    BonusTypes attacker;
    int level;
    float garrisonHealthAfter;
    int garrisonCountAfter;
};

class SiegeTest : public BattleHelperTest, public ::testing::WithParamInterface<SiegeCase> {};

TEST_P(SiegeTest, OneExchangeDealsPowerTimesTheModifierOverTheDefence) {
    const SiegeCase& t = GetParam();
    Project_Valdrum::UnitType& type = t.attacker == BonusTypes::ATTACK ? attack : defence;
    b->SetGarrison(&road, 10);
    // The village starts at level 1, so level 5 takes four LevelUp calls and level 1 none.
    for (int level = 1; level < t.level; ++level) {
        b->LevelUp();
    }
    UnitInGroup* unit = Unit(type, &human);
    BattleHelper::Siege(unit, b);
    EXPECT_EQ(unit->Health(), 0);
    EXPECT_FLOAT_EQ(b->Garrison()->Health(), t.garrisonHealthAfter);
    // The count is the pooled health in whole hundreds: 10 units hold 1000, and the 950 left after
    // a blow of 50 counts as 9.
    EXPECT_EQ(b->Garrison()->UnitsCount(), t.garrisonCountAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Defence, SiegeTest,
    ::testing::Values(
        // Level 1, defence 1: 200 with the ATTACK bonus, 100 without.
        SiegeCase{BonusTypes::ATTACK, 1, 800.0f, 8}, SiegeCase{BonusTypes::DEFENCE, 1, 900.0f, 9},
        // Level 5, defence 2: 100 and 50; the first blow on a full pool always kills.
        SiegeCase{BonusTypes::ATTACK, 5, 900.0f, 9}, SiegeCase{BonusTypes::DEFENCE, 5, 950.0f, 9},
        // Level 2, defence 1.25: 160 and 80.
        SiegeCase{BonusTypes::ATTACK, 2, 840.0f, 8}, SiegeCase{BonusTypes::DEFENCE, 2, 920.0f, 9}));

TEST_F(BattleHelperTest, AnEmptyGarrisonCostsTheAttackerNothing) {
    UnitInGroup* unit = Unit(attack, &human);
    // No exchange takes place, so the attacker keeps its full 100.
    BattleHelper::Siege(unit, b);
    EXPECT_EQ(unit->Health(), 100);
    EXPECT_EQ(b->Garrison()->UnitsCount(), 0);
    EXPECT_FLOAT_EQ(b->Garrison()->Health(), 0.0f);
}

TEST_F(BattleHelperTest, AnAttackerWithoutHealthDoesNotFight) {
    b->SetGarrison(&road, 3);
    UnitInGroup* unit = Unit(attack, &human);
    unit->SetHealth(0);
    BattleHelper::Siege(unit, b);
    // A fighter at 0 health lands no blow, not even a first one.
    EXPECT_EQ(b->Garrison()->UnitsCount(), 3);
}

TEST_F(BattleHelperTest, AStrongerAttackerFightsUntilItsHealthIsSpentOrTheGarrisonIsGone) {
    b->SetGarrison(&road, 3);
    UnitInGroup* unit = Unit(defence, &human);
    unit->SetHealth(250);
    // Three exchanges of 100 each way: 250, 150, 50, then below 1.
    BattleHelper::Siege(unit, b);
    // Health is not clamped at zero: 50 less 100 leaves -50. The garrison's 300 is spent in the
    // same three exchanges.
    EXPECT_EQ(unit->Health(), -50);
    EXPECT_EQ(b->Garrison()->UnitsCount(), 0);

    UnitInGroup* another = Unit(defence, &human);
    another->SetHealth(500);
    b->Garrison()->Add(1);
    BattleHelper::Siege(another, b);
    // One exchange empties the single-unit garrison, so the fight stops at 500 less 100.
    EXPECT_EQ(another->Health(), 400);
    EXPECT_EQ(b->Garrison()->UnitsCount(), 0);
}

TEST_F(BattleHelperTest, ARoadFightTakesEachUnitsPowerFromTheOther) {
    UnitInGroup* one = Unit(road, &human);
    UnitInGroup* other = Unit(attack, &ai);
    other->SetHealth(250);
    BattleHelper::RoadHassle(one, other);
    // The ATTACK bonus does not count on the road: this unit loses 100 and ends at 0, not at -100.
    EXPECT_EQ(one->Health(), 0);
    EXPECT_EQ(other->Health(), 150);
}

TEST_F(BattleHelperTest, MissingFightersAreNamed) {
    UnitInGroup* unit = Unit(road, &human);
    using valdrum_test::NamedParameter;
    // The other argument is valid in each call, so the name reported must be that of the null one.
    EXPECT_EQ(NamedParameter([&] { BattleHelper::Siege(nullptr, b); }), "attacker");
    EXPECT_EQ(NamedParameter([&] { BattleHelper::Siege(unit, nullptr); }), "defender");
    EXPECT_EQ(NamedParameter([&] { BattleHelper::RoadHassle(nullptr, unit); }), "unit1");
    EXPECT_EQ(NamedParameter([&] { BattleHelper::RoadHassle(unit, nullptr); }), "unit2");
}

}  // namespace
}  // namespace ValdrumTests
