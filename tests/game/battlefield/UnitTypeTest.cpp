/*
 * Checks unit types in two layers. The first group of tests builds UnitType and UnitInfo directly
 * in memory and pins their defaults, the answers a type gives through the UnitInfo linked by
 * SetInfo, the bonus multipliers and the rounding of times. The second group writes JSON assets
 * through the fixture and reads them with the engine, so it pins the field names that data files
 * use, what a record keeps when a field is left out, and the error for an unknown bonus. Each such
 * test has to write its files before it loads them.
 */
#include <gtest/gtest.h>

#include "BattlefieldFixture.h"
#include "engine/resources/ReadContext.h"
#include "engine/resources/TypeInfo.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/UnitInfo.h"
#include "game/battlefield/UnitType.h"
#include "game/battlefield/UnitsDataBase.h"
#include "game/battlefield/UnitsViewsDatabase.h"

namespace Project_Valdrum {
namespace {

// These values are also what a JSON record gets for the fields it leaves out, so changing one
// changes data files that rely on it. The two classes start from different bonuses: a type from
// ATTACK, a visual record from NONE.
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

// With no record linked, the getters for the looks fall back to empty text, 0 and false, so
// callers may ask for them before any link is made. Power and health do not depend on the record
// and read 100 here.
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
    // The type is handed the address of a local. It is declared after info, so it is destroyed
    // first and its link never outlives the record.
    type.SetInfo(&info);
    EXPECT_EQ(type.NameKey(), "unit_scout");
    EXPECT_EQ(type.IconID(), "icon_scout");
    EXPECT_EQ(type.CountInLine(), 3);
    EXPECT_TRUE(type.IgnoreRoads());
    EXPECT_FLOAT_EQ(type.LineDistance(), 0.25f);
    // Unlinking brings back the empty answers, so nothing of the former record stays behind in the
    // type.
    type.SetInfo(nullptr);
    EXPECT_EQ(type.NameKey(), "");
}

// A modifier is 1 unless the bonus suits the kind of fight, and then it is 2. ATTACK doubles power
// in a SIEGE, ROAD doubles health in a ROAD fight and DEFENCE doubles health in a DEFENCE fight.
// An ATTACK type thus gives power 2, 1, 1 and health 1, 1, 1 over the three kinds, while NONE and
// PEASANT give 1 throughout.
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
        // Added to each failure message, since the line number alone would not tell which row of
        // the table failed.
        const auto name = ToString(c.bonus);
        EXPECT_EQ(type.GetPowerModifier(BattleTypes::SIEGE), c.powerSiege) << name;
        EXPECT_EQ(type.GetPowerModifier(BattleTypes::ROAD), c.powerRoad) << name;
        EXPECT_EQ(type.GetPowerModifier(BattleTypes::DEFENCE), c.powerDefence) << name;
        EXPECT_EQ(type.GetHealthModifier(BattleTypes::SIEGE), c.healthSiege) << name;
        EXPECT_EQ(type.GetHealthModifier(BattleTypes::ROAD), c.healthRoad) << name;
        EXPECT_EQ(type.GetHealthModifier(BattleTypes::DEFENCE), c.healthDefence) << name;
    }
}

// The constructor rounds its times: 10.0f / 3.0f lies one representable float above 3.333333f and
// must come back as exactly 3.333333f.
TEST(UnitTypeTest, TimesKeepSevenSignificantDigits) {
    const UnitType type(BonusTypes::ATTACK, 40, 5, 10.0f / 3.0f, 0.1f + 0.2f);
    // EXPECT_EQ is needed here, because EXPECT_FLOAT_EQ accepts a difference of up to 4
    // representable steps and would pass for the unrounded quotient too.
    EXPECT_EQ(type.IncomeTime(), 3.333333f);
    EXPECT_EQ(type.Speed(), 0.3f);
}

}  // namespace
}  // namespace Project_Valdrum

namespace Project_Valdrum::Tests {
namespace {

class CatalogueDataTest : public ::testing::Test, public BattlefieldFixture {};

// The keys are spelled exactly as data files spell them, with or without the leading underscore,
// and as "Units" in one table but "units" in the other. Renaming a key in the reading code would
// make this test fail.
TEST_F(CatalogueDataTest, TheTablesAreReadUnderTheirFieldNames) {
    Write("DataBases/Units", R"({"type": "UnitsDataBase", "fields": {"Units": [
        {"bonusType": "PEASANT", "_initialCount": 0, "_incomeCount": 1, "_incomeTime": 12,
         "_speed": 0.25, "_createHUD": false},
        {"bonusType": "ROAD"}]}})");
    // The prefab exists only so that the "_template" reference of the view record below has
    // something to resolve to.
    Write("Prefabs/Units/Scout", R"({"name": "Scout"})");
    Write("DataBases/UnitsViewsDatabase", R"({"type": "UnitsViewsDatabase", "fields": {"units": [
        {"_bonus": "ROAD", "_name": "unit_scout", "_icon": "scout", "_countInLine": 3,
         "_ignoreRoads": true, "_lineDistance": 0.2, "_template": {"asset": "Prefabs/Units/Scout"}}
        ]}})");
    Write("DataBases/ColorScheme", R"({"type": "ColorScheme", "fields": {
        "neutralColor": [0.5, 0.5, 0.5, 1], "humanColor": [0, 0, 1, 1],
        "AiColors": [[1, 0, 0, 1], [1, 0.5, 0, 1]], "humanPositiveColor": [0, 1, 0, 1]}})");

    auto* table = resources().Load<UnitsDataBase>("DataBases/Units");
    // A fatal check, because the lines below follow the pointer; the size check after it protects
    // the indexing in the same way.
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Units.size(), 2u);
    const UnitType& peasant = table->Units[0];
    EXPECT_EQ(peasant.BonusType(), BonusTypes::PEASANT);
    EXPECT_EQ(peasant.InitialCount(), 0);
    EXPECT_EQ(peasant.Income(), 1);
    EXPECT_FLOAT_EQ(peasant.IncomeTime(), 12.0f);
    EXPECT_FLOAT_EQ(peasant.Speed(), 0.25f);
    EXPECT_FALSE(peasant.CreateHUD());
    EXPECT_EQ(table->Units[1].InitialCount(), 40);  // the defaults of a new record

    auto* views = resources().Load<UnitsViewsDatabase>("DataBases/UnitsViewsDatabase");
    ASSERT_EQ(views->Units().size(), 1u);
    const UnitInfo& scout = views->Units()[0];
    EXPECT_EQ(scout.Bonus(), BonusTypes::ROAD);
    EXPECT_EQ(scout.NameKey(), "unit_scout");
    EXPECT_EQ(scout.IconID(), "scout");
    EXPECT_EQ(scout.CountInLine(), 3);
    EXPECT_TRUE(scout.IgnoreRoads());
    EXPECT_FLOAT_EQ(scout.LineDistance(), 0.2f);
    // Compared by address: loading the path again must give the very object that the reference
    // resolved to, not a second copy.
    EXPECT_EQ(scout.Template(), resources().Load<engine::GameObject>("Prefabs/Units/Scout"));

    auto* colours = resources().Load<ColorScheme>("DataBases/ColorScheme");
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(colours->HumanColor(), (ColorRGBA{0, 0, 1, 1}));
    EXPECT_EQ(colours->NeutralColor(), (ColorRGBA{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(colours->HumanPositiveColor(), (ColorRGBA{0, 1, 0, 1}));
    ASSERT_EQ(colours->AiColors.size(), 2u);
    EXPECT_EQ(colours->AiColors[1], (ColorRGBA{1, 0.5f, 0, 1}));
}

// The first read fills the four numbers and a second read into the same object leaves them as they
// are. Whoever wants other numbers therefore needs a new record.
TEST_F(CatalogueDataTest, TheAuthoredNumbersAreReadOnce) {
    UnitType type;
    const auto& registry = runtime.Service<engine::ComponentRegistry>();
    // Reads the JSON straight into the one shared record, without a file or the resource cache.
    // Each call makes a new ReadContext, so the memory of an earlier read cannot sit there.
    const auto author = [&](const char* json) {
        engine::ReadContext context("test", registry, nullptr);
        registry.GetData(typeid(UnitType)).ReadFields(engine::Json::parse(json), &type, context);
    };
    author(R"({"_incomeCount": 3, "_initialCount": 20, "_incomeTime": 6, "_speed": 0.5})");
    EXPECT_EQ(type.Income(), 3);
    EXPECT_EQ(type.InitialCount(), 20);
    EXPECT_FLOAT_EQ(type.IncomeTime(), 6.0f);
    EXPECT_FLOAT_EQ(type.Speed(), 0.5f);
    // All four numbers differ both from the first read and from the defaults 40, 5, 10 and 0.3, so
    // an overwritten field and one reset to its default would both show.
    author(R"({"_incomeCount": 9, "_initialCount": 90, "_incomeTime": 1, "_speed": 2})");
    EXPECT_EQ(type.Income(), 3);
    EXPECT_EQ(type.InitialCount(), 20);
    EXPECT_FLOAT_EQ(type.IncomeTime(), 6.0f);
    EXPECT_FLOAT_EQ(type.Speed(), 0.5f);
}

TEST_F(CatalogueDataTest, AnUnknownBonusNameIsABadFile) {
    Write("DataBases/Units", R"({"type": "UnitsDataBase", "fields": {"Units": [
        {"bonusType": "CAVALRY"}]}})");
    // Written as try and catch because the message is examined too; FAIL() records the failure and
    // returns if nothing was thrown.
    try {
        resources().Load<UnitsDataBase>("DataBases/Units");
        FAIL() << "accepted an unknown bonus";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Units"), std::string::npos) << message;
        // The file itself never mentions DEFENCE, so finding it shows that the message lists the
        // accepted names.
        EXPECT_NE(message.find("DEFENCE"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace Project_Valdrum::Tests
