/*
 * Runs a Runtime frame by frame through HeadlessBackend and checks the frame counts, times and
 * screen size that result. A test makes the Runtime first and hands it to the backend, which
 * drives that runtime's clock, so the two frame counts can be compared. Frames are asked for by
 * number, by seconds or until a condition holds. Steps and screen sizes that cannot work are
 * refused with an ArgumentException.
 */
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/ArgumentException.h"
#include "engine/scene/Runtime.h"

namespace {

TEST(HeadlessBackend, EveryFrameAdvancesTheFixedUnscaledStep) {
    engine::Runtime runtime;
    engine::HeadlessBackend backend(runtime, 0.25);
    // Scale 0 stops scaled time only: three steps of 0.25 still add up to 0.75 unscaled seconds.
    runtime.GetTime().SetTimeScale(0.0f);
    backend.RunFrames(3);
    EXPECT_EQ(backend.FramesRun(), 3u);
    EXPECT_EQ(runtime.GetTime().FrameCount(), 3u);
    EXPECT_FLOAT_EQ(runtime.GetTime().UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(runtime.GetTime().UnscaledTimeSinceStart(), 0.75);
    EXPECT_DOUBLE_EQ(runtime.GetTime().TimeSinceStart(), 0.0) << "a paused game stays paused";
}

TEST(HeadlessBackend, SecondsBecomeTheFewestFramesCoveringThem) {
    engine::Runtime runtime;
    const struct {
        double step;
        double seconds;
        std::uint64_t frames;
    } cases[] = {
        {1.0 / 60.0, 1.0, 60}, {1.0 / 60.0, 0.5, 30}, {1.0 / 60.0, 0.01, 1},
        {1.0 / 60.0, 0.0, 0},  {1.0 / 60.0, -1.0, 0}, {0.7, 1.4, 2},
        {0.1, 0.3, 3},         {0.1, 0.30000001, 4},  {1.0 / 30.0, 300.0, 9000},
    };
    // Rounding in the division must not cost a frame, but a real excess must: 0.3 s at 0.1 is 3
    // frames, 0.30000001 s is 4.
    for (const auto& c : cases) {
        engine::HeadlessBackend backend(runtime, c.step);
        EXPECT_EQ(backend.FramesFor(c.seconds), c.frames) << c.seconds << " s at " << c.step;
    }
    engine::HeadlessBackend backend(runtime, 0.1);
    backend.RunSeconds(1.0);
    EXPECT_EQ(backend.FramesRun(), 10u);
}

TEST(HeadlessBackend, RunUntilChecksBeforeEachFrameAndStopsAtTheLimit) {
    engine::Runtime runtime;
    engine::HeadlessBackend backend(runtime, 0.1);
    EXPECT_TRUE(backend.RunUntil([&] { return runtime.GetTime().FrameCount() >= 5; }, 100));
    EXPECT_EQ(backend.FramesRun(), 5u);
    EXPECT_TRUE(backend.RunUntil([] { return true; }, 100));
    EXPECT_EQ(backend.FramesRun(), 5u);
    // The condition never holds, so all 7 allowed frames run on top of the earlier 5, which gives
    // 12.
    EXPECT_FALSE(backend.RunUntil([] { return false; }, 7));
    EXPECT_EQ(backend.FramesRun(), 12u);
}

TEST(HeadlessBackend, SetsTheScreenSizeTheInputReports) {
    engine::Runtime runtime;
    engine::HeadlessBackend backend(runtime, 0.1, {1080, 1920});
    EXPECT_EQ(runtime.GetInput().ScreenSize(), glm::ivec2(1080, 1920));
}

TEST(HeadlessBackend, RefusesStepsThatAreNoTime) {
    engine::Runtime runtime;
    // 1e-300 and 1e300 are finite doubles, but in single precision they become 0 and infinity.
    for (double step : {0.0, -0.1, 1e-300, 1e300, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW((void)engine::HeadlessBackend(runtime, step), engine::ArgumentException)
            << step;
    }
    EXPECT_THROW((void)engine::HeadlessBackend(runtime, 0.1, {0, 10}), engine::ArgumentException);
    // This step is accepted, yet one second of it needs 1e30 frames, more than a 64-bit count
    // holds, so RunSeconds is the call that throws.
    engine::HeadlessBackend tiny(runtime, 1e-30);
    EXPECT_THROW(tiny.RunSeconds(1.0), engine::ArgumentException);
}

}  // namespace
