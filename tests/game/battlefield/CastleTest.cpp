/*
 * Checks a castle through its level, production and health, on a battle built in code with a clock
 * ticked by hand. The constructor subscribes to damage on the bus before it makes the castle, then
 * listens for ruin; SetUp hands the castle to the human with 40 units. Tests then change health,
 * owner or time and read what the listeners recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattlefieldFixture.h"
#include "game/battlefield/AiPlayer.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/HumanPlayer.h"
#include "game/contracts/DamageEvent.h"
#include "game/contracts/IncomeEvent.h"

namespace Project_Valdrum::Tests {
namespace {

using namespace Events;

class CastleTest : public ::testing::Test, public BattlefieldFixture {
  protected:
    CastleTest() {
        // The player keeps a pointer into this vector, so the unit type must be added first, and
        // adding more later could move it.
        units.Units.emplace_back(BonusTypes::ATTACK, 0, 5, 10.0f, 0.3f);
        human.SetUnitType(&units.Units[0]);
        // Subscribed before the castle exists, so damage reported while it is being made would be
        // recorded too.
        bus->Subscribe<DamageEvent>([this](const ICommonEvent& e) {
            const auto& d = static_cast<const DamageEvent&>(e);
            damages.push_back(d.Damage());
            damageOwner = d.Owner();
            damageAt = d.Source();
        });
        castle = MakePoint<Castle>("Castle", R"({"_initialOwner": "Human"})");
        castle->OnRuin().AddCallable([this](engine::Object* sender) {
            ++ruins;
            EXPECT_EQ(sender, static_cast<engine::Object*>(castle));
        });
    }

    void SetUp() override {
        castle->SetGarrison(human.UnitType(), 40);
        castle->SetOwner(&human);
    }

    // The bus comes from the base class, which is complete before these members are built.
    HumanPlayer human{{1, 0, 0, 1}, &sessions, bus};
    AiPlayer ai{5.0, {0, 0, 1, 1}, &sessions, bus};
    Castle* castle = nullptr;
    std::vector<int> damages;
    IPlayer* damageOwner = nullptr;
    engine::Transform* damageAt = nullptr;
    int ruins = 0;
};

TEST_F(CastleTest, ACastleIsALevelOneBaseOfEightyUnits) {
    EXPECT_EQ(castle->Level(), 1);
    EXPECT_EQ(castle->MAX_LEVEL(), 1);
    EXPECT_EQ(castle->LevelUpCost(), 5);
    EXPECT_EQ(castle->Garrison()->MaxCount(), 80);
    EXPECT_EQ(castle->UnitProduces(), human.UnitType());
    EXPECT_FLOAT_EQ(castle->DefenceModifier(), 1.0f);
    EXPECT_EQ(castle->MaxHealth(), 100);
    EXPECT_EQ(castle->CurrentHealth().Value(), 100);
    EXPECT_EQ(human.UnitsMaxCount(), 80);
}

// Both calls leave no trace: the level stays 1, no upgrade begins, and the 40 units show that the
// cost of 5 was not taken.
TEST_F(CastleTest, ItsLevelReadsOneWhatever) {
    castle->LevelUp();
    EXPECT_EQ(castle->Level(), 1);
    castle->StartUpgrade();
    EXPECT_FALSE(castle->UpgradeInProgress());
    EXPECT_EQ(castle->Garrison()->UnitsCount(), 40);
}

TEST_F(CastleTest, AChangeOfOwnerKeepsLevelAndModifiers) {
    castle->SetOwner(&ai);
    EXPECT_EQ(castle->Level(), 1);
    EXPECT_EQ(castle->Garrison()->MaxCount(), 80);
    EXPECT_FLOAT_EQ(castle->DefenceModifier(), 1.0f);
    EXPECT_EQ(castle->UnitProduces(), nullptr);  // the AI plays no unit type here
}

TEST_F(CastleTest, ItProducesItsOwnersUnitTypeEveryCycle) {
    castle->Garrison()->Remove(40);
    int incomes = 0;
    castle->OnIncome().AddCallable([&](engine::Object*, int a) {
        ++incomes;
        EXPECT_EQ(a, 5);
    });
    // A hundred ticks make one production cycle, so the second hundred must bring exactly one more
    // income.
    clock.Tick(100);
    EXPECT_EQ(incomes, 1);
    clock.Tick(100);
    EXPECT_EQ(incomes, 2);
}

TEST_F(CastleTest, HealthLossIsPublishedAndZeroRuins) {
    EXPECT_TRUE(damages.empty());  // the starting health reports nothing
    castle->CurrentHealth().SetValue(99);
    EXPECT_EQ(damages, (std::vector<int>{1}));
    EXPECT_EQ(damageOwner, &human);
    EXPECT_EQ(damageAt, &castle->transform());
    EXPECT_EQ(ruins, 0);
    castle->CurrentHealth().SetValue(1);
    castle->CurrentHealth().SetValue(0);
    EXPECT_EQ(ruins, 1);
    castle->CurrentHealth().SetValue(-1);
    EXPECT_EQ(ruins, 2);
    // A gain is no damage, but still at 0 or below it ruins.
    castle->CurrentHealth().SetValue(0);
    // The steps 100 to 99, 99 to 1, 1 to 0 and 0 to -1 give 1, 98, 1 and 1; the rise from -1 to 0
    // adds nothing. Ruin is reported for each of the three changes that end at 0 or below, not
    // just for the first.
    EXPECT_EQ(damages, (std::vector<int>{1, 98, 1, 1}));
    EXPECT_EQ(ruins, 3);
}

}  // namespace
}  // namespace Project_Valdrum::Tests
