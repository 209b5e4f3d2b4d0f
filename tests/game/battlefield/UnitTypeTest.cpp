#include <gtest/gtest.h>

#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/UnitType.h"

namespace Project_Valdrum {
namespace {

TEST(UnitTypeTest, ANewRecordHasTheAuthoringDefaults) {
    const UnitType type;
    EXPECT_EQ(type.BonusType(), BonusTypes::ATTACK);
    EXPECT_EQ(type.InitialCount(), 40);
    EXPECT_EQ(type.Income(), 5);
    EXPECT_FLOAT_EQ(type.IncomeTime(), 10.0f);
    EXPECT_FLOAT_EQ(type.Speed(), 0.3f);
    EXPECT_TRUE(type.CreateHUD());

    const UnitInfo info;
    EXPECT_EQ(info.Bonus(), BonusTypes::NONE);
    EXPECT_EQ(info.CountInLine(), 4);
    EXPECT_FALSE(info.IgnoreRoads());
    EXPECT_FLOAT_EQ(info.LineDistance(), 0.1f);
    EXPECT_EQ(info.Template(), nullptr);
}

TEST(UnitTypeTest, WithoutAVisualRecordTheLooksReadEmpty) {
    const UnitType type(BonusTypes::ROAD, 30, 4, 8.0f, 0.5f, false);
    EXPECT_EQ(type.Info(), nullptr);
    EXPECT_EQ(type.NameKey(), "");
    EXPECT_EQ(type.IconID(), "");
    EXPECT_EQ(type.CountInLine(), 0);
    EXPECT_FLOAT_EQ(type.LineDistance(), 0.0f);
    EXPECT_FALSE(type.IgnoreRoads());
    EXPECT_EQ(type.Power(), 100);
    EXPECT_EQ(type.Health(), 100);
    EXPECT_FALSE(type.CreateHUD());
}

TEST(UnitTypeTest, TheLinkedVisualRecordAnswersTheLooks) {
    UnitInfo info(BonusTypes::ROAD, "unit_scout", "icon_scout", 3, true, 0.25f);
    UnitType type(BonusTypes::ROAD, 30, 4, 8.0f, 0.5f);
    type.SetInfo(&info);
    EXPECT_EQ(type.NameKey(), "unit_scout");
    EXPECT_EQ(type.IconID(), "icon_scout");
    EXPECT_EQ(type.CountInLine(), 3);
    EXPECT_TRUE(type.IgnoreRoads());
    EXPECT_FLOAT_EQ(type.LineDistance(), 0.25f);
    type.SetInfo(nullptr);
    EXPECT_EQ(type.NameKey(), "");
}

TEST(UnitTypeTest, ModifiersByBonusAndKindOfFight) {
    struct Case {
        BonusTypes bonus;
        int powerSiege, powerRoad, powerDefence;
        int healthSiege, healthRoad, healthDefence;
    };
    const Case cases[] = {
        {BonusTypes::NONE, 1, 1, 1, 1, 1, 1},    {BonusTypes::PEASANT, 1, 1, 1, 1, 1, 1},
        {BonusTypes::ROAD, 1, 1, 1, 1, 2, 1},    {BonusTypes::ATTACK, 2, 1, 1, 1, 1, 1},
        {BonusTypes::DEFENCE, 1, 1, 1, 1, 1, 2},
    };
    for (const Case& c : cases) {
        const UnitType type(c.bonus, 40, 5, 10.0f, 0.3f);
        const auto name = ToString(c.bonus);
        EXPECT_EQ(type.GetPowerModifier(BattleTypes::SIEGE), c.powerSiege) << name;
        EXPECT_EQ(type.GetPowerModifier(BattleTypes::ROAD), c.powerRoad) << name;
        EXPECT_EQ(type.GetPowerModifier(BattleTypes::DEFENCE), c.powerDefence) << name;
        EXPECT_EQ(type.GetHealthModifier(BattleTypes::SIEGE), c.healthSiege) << name;
        EXPECT_EQ(type.GetHealthModifier(BattleTypes::ROAD), c.healthRoad) << name;
        EXPECT_EQ(type.GetHealthModifier(BattleTypes::DEFENCE), c.healthDefence) << name;
    }
}

TEST(UnitTypeTest, TimesKeepSevenSignificantDigits) {
    const UnitType type(BonusTypes::ATTACK, 40, 5, 10.0f / 3.0f, 0.1f + 0.2f);
    EXPECT_EQ(type.IncomeTime(), 3.333333f);
    EXPECT_EQ(type.Speed(), 0.3f);
}

}  // namespace
}  // namespace Project_Valdrum
