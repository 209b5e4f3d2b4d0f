/*
 * Checks which number keys choose a unit type and that other number keys give no type.
 */
#include "game/automation/UnitSelectionKeys.h"

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"

namespace {

using Project_Valdrum::BonusTypes;
using Project_Valdrum::UnitSelectionKeys;

TEST(UnitSelectionKeys, OneTwoThreePickRoadAttackDefence) {
    EXPECT_EQ(UnitSelectionKeys::BonusOf(engine::KeyCode::Alpha1), BonusTypes::ROAD);
    EXPECT_EQ(UnitSelectionKeys::BonusOf(engine::KeyCode::Alpha2), BonusTypes::ATTACK);
    EXPECT_EQ(UnitSelectionKeys::BonusOf(engine::KeyCode::Alpha3), BonusTypes::DEFENCE);
    // 4 and 0 are the neighbours of the range 1 to 3, so both of its ends are tested.
    EXPECT_EQ(UnitSelectionKeys::BonusOf(engine::KeyCode::Alpha4), std::nullopt);
    EXPECT_EQ(UnitSelectionKeys::BonusOf(engine::KeyCode::Alpha0), std::nullopt);
}

}  // namespace
