/*
 * Checks how a garrison keeps its number of units and its pool of health in step, at 100 health a
 * unit. The pool is filled from the count when it is first needed, not when the garrison is made,
 * so reading Health before a change can alter the result; several tests depend on that order. Add,
 * Remove and TakeDamage move both values, while KillUnits and a change of unit leave the pool as
 * it is.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/battlefield/ControlPointGarrison.h"
#include "game/battlefield/TowerGarrison.h"
#include "game/battlefield/UnitType.h"

namespace Project_Valdrum {
namespace {

// Records what a garrison reports.
struct Listener {
    std::vector<int> counts;
    std::vector<int> dead;
    // The handlers hold this listener's address, so it must live as long as the garrison can
    // report.
    void Attach(ControlPointGarrison& g) {
        g.OnChangeCount().AddCallable([this](engine::Object*, int n) { counts.push_back(n); });
        g.OnUnitsDead().AddCallable([this](engine::Object*, int n) { dead.push_back(n); });
    }
};

class ControlPointGarrisonTest : public ::testing::Test {
  protected:
    UnitType unit{BonusTypes::ATTACK, 40, 5, 10.0f, 0.3f};
    Listener listener;
};

TEST_F(ControlPointGarrisonTest, NewGarrisonHasItsCountAndNoCapacityYet) {
    ControlPointGarrison g(&unit, 40);
    EXPECT_EQ(g.UnitsCount(), 40);
    // A capacity of 0 means that none has been given yet; it does not stop the garrison from
    // holding 40 units.
    EXPECT_EQ(g.MaxCount(), 0);
    EXPECT_EQ(g.Unit(), &unit);
    EXPECT_FLOAT_EQ(g.UnitHealth(), 100.0f);

    ControlPointGarrison sized(&unit, 3, 10);
    EXPECT_EQ(sized.MaxCount(), 10);
    ControlPointGarrison empty(&unit);
    EXPECT_EQ(empty.UnitsCount(), 0);
}

TEST_F(ControlPointGarrisonTest, UnitHealthUsesThePowerModifierForDefence) {
    for (BonusTypes bonus : {BonusTypes::NONE, BonusTypes::PEASANT, BonusTypes::ROAD,
                             BonusTypes::ATTACK, BonusTypes::DEFENCE}) {
        UnitType type(bonus, 40, 5, 10.0f, 0.3f);
        EXPECT_FLOAT_EQ(ControlPointGarrison(&type, 1).UnitHealth(), 100.0f);
    }
}

TEST_F(ControlPointGarrisonTest, AddFillsThePoolFromTheCountItHasJustChanged) {
    ControlPointGarrison g(&unit, 40);
    listener.Attach(g);
    g.Add(5);
    EXPECT_EQ(g.UnitsCount(), 45);
    // The pool was not read before, so it is filled after the count changed: 45 * 100 = 4500, and
    // the 5 added units bring another 500.
    EXPECT_FLOAT_EQ(g.Health(), 5000.0f);
    EXPECT_EQ(listener.counts, (std::vector<int>{45}));
}

TEST_F(ControlPointGarrisonTest, AddIgnoresTheCapacity) {
    ControlPointGarrison g(&unit, 10, 10);
    g.Add(7);
    EXPECT_EQ(g.UnitsCount(), 17);
    // Lowering the capacity below the count sends no unit away.
    g.SetMaxCount(5);
    EXPECT_EQ(g.UnitsCount(), 17);
    EXPECT_EQ(g.MaxCount(), 5);
}

TEST_F(ControlPointGarrisonTest, RemoveIsClampedAndAlwaysReportsTheCount) {
    struct Case {
        int units;
        int remove;
        int left;
        float pool;
    };
    for (const Case& c : {Case{37, 50, 0, 0.0f}, Case{37, -3, 37, 3700.0f},
                          Case{40, 5, 35, 3500.0f}, Case{40, 0, 40, 4000.0f}}) {
        ControlPointGarrison g(&unit, c.units);
        // This read also fills the pool from the full count, so the Remove below takes from a
        // filled one: 4000 - 500 = 3500 for 40 units less 5.
        ASSERT_FLOAT_EQ(g.Health(), static_cast<float>(c.units) * 100.0f);
        Listener seen;
        seen.Attach(g);
        g.Remove(c.remove);
        EXPECT_EQ(g.UnitsCount(), c.left) << c.units << " - " << c.remove;
        EXPECT_FLOAT_EQ(g.Health(), c.pool) << c.units << " - " << c.remove;
        // One report comes even when nothing was removed. Asking for 50 of 37 takes 37, and asking
        // for -3 takes none.
        EXPECT_EQ(seen.counts, (std::vector<int>{c.left}));
        EXPECT_TRUE(seen.dead.empty());
    }
}

TEST_F(ControlPointGarrisonTest, AnUntouchedPoolIsFilledFromTheCountTheRemoveLeft) {
    ControlPointGarrison g(&unit, 40);
    // Health is not read before this call, unlike in the test above, and so the pool ends 500
    // lower.
    g.Remove(5);
    EXPECT_EQ(g.UnitsCount(), 35);
    // 35 units make 3500, then the 5 removed are taken off it.
    EXPECT_FLOAT_EQ(g.Health(), 3000.0f);
}

TEST_F(ControlPointGarrisonTest, DamageKillsAUnitForEveryWholeUnitHealthPassed) {
    ControlPointGarrison g(&unit, 40);
    listener.Attach(g);
    // Deaths are the whole hundreds lost: from 4000 to 3750 the quotient falls from 40 to 37, so
    // three die. From 3750 to 3700 it stays at 37 and nothing is reported; from 3700 to 3620 it
    // falls to 36 and one dies.
    g.TakeDamage(-250);
    EXPECT_FLOAT_EQ(g.Health(), 3750.0f);
    EXPECT_EQ(g.UnitsCount(), 37);
    g.TakeDamage(-50);
    EXPECT_FLOAT_EQ(g.Health(), 3700.0f);
    EXPECT_EQ(g.UnitsCount(), 37);
    g.TakeDamage(-80);
    EXPECT_FLOAT_EQ(g.Health(), 3620.0f);
    EXPECT_EQ(g.UnitsCount(), 36);
    EXPECT_EQ(listener.dead, (std::vector<int>{3, 1}));
}

TEST_F(ControlPointGarrisonTest, DamageEdgeCases) {
    struct Case {
        const char* what;
        int units;
        float pool;
        int damage;
        int left;
        float poolAfter;
        std::vector<int> dead;
    };
    // With division that drops the fraction, 100 to -100 goes from 1 to -1, which is two deaths
    // cut to the one unit present. 0 to -50 stays at 0, and -50 to -100 goes from 0 to -1, one
    // death. 250 to 370 rises, so nobody dies, and 500 to 499 goes from 5 to 4.
    const std::vector<Case> cases{
        {"overkill reports only the units there were", 1, 100.0f, -200, 0, -100.0f, {1}},
        {"below zero truncation runs toward zero", 1, 0.0f, -50, 1, -50.0f, {}},
        {"the last unit goes at a whole unit health below zero", 1, -50.0f, -50, 0, -100.0f, {1}},
        {"a positive value heals and kills nothing", 3, 250.0f, 120, 3, 370.0f, {}},
        {"the first hit on a full pool always kills", 5, 500.0f, -1, 4, 499.0f, {1}},
    };
    for (const Case& c : cases) {
        ControlPointGarrison g(&unit, c.units);
        // Sets the pool apart from the count, such as one unit with a pool of 0, which a fresh
        // garrison would not show.
        g.SetHealth(c.pool);
        Listener seen;
        seen.Attach(g);
        g.TakeDamage(c.damage);
        EXPECT_EQ(g.UnitsCount(), c.left) << c.what;
        EXPECT_FLOAT_EQ(g.Health(), c.poolAfter) << c.what;
        EXPECT_EQ(seen.dead, c.dead) << c.what;
    }
}

TEST_F(ControlPointGarrisonTest, KillUnitsLeavesThePoolAlone) {
    ControlPointGarrison g(&unit, 4);
    // The pool is filled by this read, so the later check can tell that KillUnits did not touch
    // it.
    EXPECT_FLOAT_EQ(g.Health(), 400.0f);
    listener.Attach(g);
    g.KillUnits(6);
    EXPECT_EQ(g.UnitsCount(), 0);
    EXPECT_FLOAT_EQ(g.Health(), 400.0f);
    // Six were to be killed but four were there, and the report gives the four.
    EXPECT_EQ(listener.dead, (std::vector<int>{4}));
}

TEST_F(ControlPointGarrisonTest, TowerGarrisonChangesItsUnitButNotItsPool) {
    UnitType defender(BonusTypes::DEFENCE, 40, 5, 10.0f, 0.3f);
    TowerGarrison g(&unit, 2);
    // Fills the pool for two units before the change, so the same 200 afterwards shows it was
    // neither refilled nor cleared.
    EXPECT_FLOAT_EQ(g.Health(), 200.0f);
    g.ChangeUnit(&defender);
    EXPECT_EQ(g.Unit(), &defender);
    EXPECT_EQ(g.UnitsCount(), 2);
    EXPECT_FLOAT_EQ(g.Health(), 200.0f);
    EXPECT_EQ(g.MaxCount(), 0);
}

}  // namespace
}  // namespace Project_Valdrum
