#include "app/SelfPlayRun.h"

#include <gtest/gtest.h>

#include "game/session/TestTimeManager.h"

namespace {

TEST(SelfPlayRun, EachFrameIsASixtiethOfASecondOfBattleAtSelfPlaySpeed) {
    EXPECT_DOUBLE_EQ(
        valdrum::SelfPlayRun::DefaultStep() * Project_Valdrum::Tests::TestTimeManager::TIME_SCALE,
        1.0 / 60.0);
}

}  // namespace
