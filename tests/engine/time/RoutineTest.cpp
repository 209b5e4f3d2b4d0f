/*
 * Starts coroutines on a component, drives the runtime frame by frame and checks in which frames
 * they resume and what stops them. Ticker notes the frame number at each resume, and the fixture
 * gives each test a fresh runtime with one Ticker in it. A test keeps the handle from StartRoutine
 * in the Ticker, where the routine finds it when it stops itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

namespace {

struct Ticker : engine::Component {
    std::vector<std::uint64_t> tickFrames;
    std::vector<std::uint64_t> endFrames;
    engine::RoutineHandle handle;
    int firstSteps = 0;
    int stopAfter = -1;

    engine::Routine Tick(double seconds) {
        ++firstSteps;
        while (true) {
            co_await engine::WaitSeconds(seconds);
            tickFrames.push_back(runtime().GetTime().FrameCount());
            // A negative stopAfter turns this off. The handle is read only after the first wait,
            // when StartRoutine has returned and the test has stored it. The loop then runs on to
            // its next co_await, from which it must not come back.
            if (stopAfter >= 0 && static_cast<int>(tickFrames.size()) == stopAfter) {
                StopRoutine(handle);  // stops itself in the middle of a step
            }
        }
    }
    engine::Routine Once() {
        co_await engine::WaitEndOfFrame();
        endFrames.push_back(runtime().GetTime().FrameCount());
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            rt.Frame(dt);
        }
    }
    // The members below are initialised from this one in the order of declaration, so it has to
    // stay first.
    engine::Runtime rt;
    engine::Scene& scene = rt.GetScenes().CreateEmptyScene("Test");
    engine::GameObject* go = scene.CreateGameObject("Clock");
    Ticker* t = go->AddComponent<Ticker>();
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    t->handle = t->StartRoutine(t->Tick(0.1));
    EXPECT_EQ(t->firstSteps, 1);
    EXPECT_TRUE(rt.GetScheduler().IsRunning(t->handle));
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTimeAndResumesAtMostOnceAFrame) {
    t->handle = t->StartRoutine(t->Tick(0.1));
    Frames(60);
    // 0.1 s at 60 frames a second: every sixth frame.
    ASSERT_EQ(t->tickFrames.size(), 10u);
    EXPECT_EQ(t->tickFrames[0], 6u);
    EXPECT_EQ(t->tickFrames[1], 12u);

    // Fifty times faster: one frame covers many waits, yet the routine resumes once a frame.
    rt.GetTime().SetTimeScale(50.0f);
    t->tickFrames.clear();
    // A frame is now 50/60, about 0.83 s of scaled time, more than eight waits of 0.1 s.
    Frames(10);
    EXPECT_EQ(t->tickFrames.size(), 10u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaits) {
    t->handle = t->StartRoutine(t->Tick(0.1));
    rt.GetTime().SetTimeScale(0.0f);
    Frames(600);
    EXPECT_TRUE(t->tickFrames.empty());
    rt.GetTime().SetTimeScale(1.0f);
    Frames(6);
    EXPECT_EQ(t->tickFrames.size(), 1u);
}

TEST_F(RoutineTest, StopOneOrAllOrWithTheObject) {
    t->handle = t->StartRoutine(t->Tick(0.1));
    auto other = t->StartRoutine(t->Tick(0.1));
    // Stopping also empties the handle passed in.
    t->StopRoutine(t->handle);
    EXPECT_TRUE(t->handle.IsNone());
    Frames(6);
    EXPECT_EQ(t->tickFrames.size(), 1u);  // the other one ticked
    go->SetActive(false);
    EXPECT_FALSE(rt.GetScheduler().IsRunning(other));
    go->SetActive(true);
    // Twelve frames would give two more ticks if switching the object on again revived its
    // routine.
    Frames(12);
    EXPECT_EQ(t->tickFrames.size(), 1u);

    t->StartRoutine(t->Tick(0.1));
    scene.Destroy(go);
    Frames(1);
    EXPECT_EQ(rt.GetScheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItselfMidStep) {
    t->stopAfter = 2;
    t->handle = t->StartRoutine(t->Tick(0.1));
    Frames(60);
    EXPECT_EQ(t->tickFrames.size(), 2u);
    EXPECT_EQ(rt.GetScheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    rt.Frame(1.0f / 60.0f);
    t->StartRoutine(t->Once());
    EXPECT_TRUE(t->endFrames.empty());
    // The routine began after frame 1 was over, so the end it waits for is that of frame 2.
    rt.Frame(1.0f / 60.0f);
    ASSERT_EQ(t->endFrames.size(), 1u);
    EXPECT_EQ(t->endFrames[0], 2u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFails) {
    go->SetActive(false);
    EXPECT_THROW(t->StartRoutine(t->Tick(0.1)), std::logic_error);
}
