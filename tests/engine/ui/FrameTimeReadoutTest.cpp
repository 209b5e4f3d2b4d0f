#include "engine/ui/FrameTimeReadout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/time/FrameTimes.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class FrameTimeReadoutTest : public ui_test::UiFixture {
  protected:
    // One frame of the window: its cost fed as the backend feeds it, F3 pressed or not.
    void Frame(bool f3, double frameSeconds = 1.0 / 60.0, double mainSeconds = 0.004) {
        rt.GetInput().NewFrame();
        rt.GetInput().SetKey(engine::KeyCode::F3, f3);
        rt.Frame(1.0f / 60.0f);
        rt.Service<engine::FrameTimes>().Add(frameSeconds, mainSeconds);
    }
};

TEST_F(FrameTimeReadoutTest, F3ShowsAndHidesTheMeansOfTheLastHalfSecond) {
    auto* readout = scene.CreateGameObject("Controls")->AddComponent<engine::FrameTimeReadout>();
    Frame(false);
    ASSERT_NE(readout->GetLabel(), nullptr);
    EXPECT_FALSE(readout->IsShown());

    Frame(true, 0.020, 0.005);
    EXPECT_TRUE(readout->IsShown());
    EXPECT_EQ(readout->GetLabel()->Text(), "-- fps");
    // Half a second of 20 ms frames, 5 ms of them the main thread's: the means of what came
    // since it was shown, the frames before it left out.
    for (int i = 0; i < 26; ++i) {
        Frame(false, 0.020, 0.005);
    }
    EXPECT_EQ(readout->GetLabel()->Text(), "50 fps  20.0 ms  main 5.0 ms");

    Frame(true);
    EXPECT_FALSE(readout->IsShown());
}

TEST(FrameTimeReadoutFormat, MeansOverAStretchOfFrames) {
    struct Case {
        std::uint64_t frames;
        double frameSeconds;
        double mainSeconds;
        const char* text;
    };
    const Case cases[] = {
        {30, 0.5, 0.06, "60 fps  16.7 ms  main 2.0 ms"},
        {10, 0.5, 0.45, "20 fps  50.0 ms  main 45.0 ms"},
        {0, 0.0, 0.0, "-- fps"},
    };
    for (const Case& c : cases) {
        char text[64];
        engine::FrameTimeReadout::Format(text, c.frames, c.frameSeconds, c.mainSeconds);
        EXPECT_STREQ(text, c.text) << c.frames << " frames";
    }
}

}  // namespace
