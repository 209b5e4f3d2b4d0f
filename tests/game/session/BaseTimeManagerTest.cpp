/*
 * Drives the battle clock frame by frame through a real engine runtime and a fake session, and
 * compares the seconds it reports. A human unit choice starts a run from zero and the session's
 * end stops it. In between, the clock raises ticks a tenth of a second apart in game time, which
 * follows the runtime's time scale. The fixture records these ticks through a handler of its own,
 * and the tests add further handlers after it.
 */
#include "game/session/BaseTimeManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/session/TestTimeManager.h"
#include "game/session/TimeManager.h"
#include "tests/support/FakeSessionManager.h"
#include "tests/support/NamedParameter.h"

namespace {

using Project_Valdrum::BaseTimeManager;
using Project_Valdrum::TimeManager;
using Project_Valdrum::Tests::TestTimeManager;
using valdrum_test::FakeSessionManager;

constexpr float kFrame = 1.0f / 60.0f;

// One clock on a scene of its own, listening to a session that is told what to do, and the
// ticks it raised.
template <class Clock>
class ClockFixture {
  public:
    // Construct comes before the first frame, since it hands the clock the session it listens to.
    // The recording handler is subscribed here, ahead of those the tests add, so a tick is logged
    // before a test's handler can end the battle. It captures this, so the fixture has to stay
    // where it was built.
    ClockFixture() {
        runtime.GetScenes().CreateEmptyScene("Battle");
        clock = runtime.GetScenes().ActiveScene()->CreateGameObject("Clock")->AddComponent<Clock>();
        clock->Construct(&session);
        clock->OnTick().AddCallable([this](engine::Object* sender, float seconds) {
            EXPECT_EQ(sender, clock);
            ticks.push_back(seconds);
        });
    }

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(dt);
        }
    }
    // Frames until the clock has ticked `count` more times.
    void Ticks(std::size_t count) {
        const std::size_t until = ticks.size() + count;
        // The guard ends the loop for a clock that has stopped ticking; the test then fails on its
        // own expectations instead of hanging.
        for (int guard = 0; ticks.size() < until && guard < 1'000'000; ++guard) {
            runtime.Frame(kFrame);
        }
    }

    engine::Runtime runtime;
    FakeSessionManager session;
    // Borrowed: the game object in the runtime's scene holds the component.
    Clock* clock = nullptr;
    std::vector<float> ticks;
};

TEST(BaseTimeManager, DoesNotTickBeforeTheUnitChoiceAndFirstReportsATenth) {
    ClockFixture<TimeManager> f;
    f.Frames(120);
    EXPECT_TRUE(f.ticks.empty());
    EXPECT_EQ(f.clock->SecondsFromStart(), 0.0f);

    // A null unit is enough to start the clock, which needs the choice and not the unit.
    f.session.SetHumanPlayerUnit(nullptr);
    f.Ticks(1);
    EXPECT_EQ(f.ticks.front(), 0.1f);
    EXPECT_EQ(f.clock->SecondsFromStart(), 0.1f);
}

TEST(BaseTimeManager, CountsTicksOnCleanTenthsUpToExactlyThreeHundred) {
    ClockFixture<TimeManager> f;
    f.session.SetHumanPlayerUnit(nullptr);
    f.Ticks(3000);
    ASSERT_EQ(f.ticks.size(), 3000u);
    const std::pair<std::size_t, float> cases[] = {
        {1, 0.1f}, {10, 1.0f}, {100, 10.0f}, {1234, 123.4f}, {2999, 299.9f}, {3000, 300.0f},
    };
    // The comparison is exact on purpose. Adding 0.1f three thousand times would drift away from
    // these values. Tick 1234 sits at index 1233.
    for (const auto& [tick, seconds] : cases) {
        EXPECT_EQ(f.ticks[tick - 1], seconds) << "tick " << tick;
    }
}

TEST(BaseTimeManager, ASlowFrameDelaysTheNextTickButAddsNone) {
    ClockFixture<TimeManager> f;
    f.session.SetHumanPlayerUnit(nullptr);
    // Each frame spans ten tenths but raises one tick, so three frames give 0.1, 0.2, 0.3 and not
    // thirty ticks.
    f.Frames(3, 1.0f);
    EXPECT_EQ(f.ticks, (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST(BaseTimeManager, StandsStillWhilePausedAndGoesOnAfterwards) {
    ClockFixture<TimeManager> f;
    f.session.SetHumanPlayerUnit(nullptr);
    f.Ticks(5);
    f.runtime.GetTime().SetTimeScale(0.0f);
    // At scale zero even 100 seconds of frames add no game time, so the next tick is the sixth, at
    // 0.6.
    f.Frames(6000);
    EXPECT_EQ(f.ticks.size(), 5u);
    f.runtime.GetTime().SetTimeScale(1.0f);
    f.Ticks(1);
    EXPECT_EQ(f.ticks.back(), 0.6f);
}

TEST(BaseTimeManager, KeepsTheLastValueAfterTheEndUntilTheNextBattleStarts) {
    ClockFixture<TimeManager> f;
    f.session.SetHumanPlayerUnit(nullptr);
    f.Ticks(25);
    f.session.EndSession(nullptr);
    f.Frames(600);
    EXPECT_EQ(f.ticks.size(), 25u);
    EXPECT_EQ(f.clock->SecondsFromStart(), 2.5f);

    f.session.SetHumanPlayerUnit(nullptr);
    // The value falls back to zero with the unit choice itself, before a frame has run.
    EXPECT_EQ(f.clock->SecondsFromStart(), 0.0f);
    f.Ticks(1);
    EXPECT_EQ(f.ticks.back(), 0.1f);
}

TEST(BaseTimeManager, AnEndDuringATickLetsTheLaterHandlersRunAndNoTickFollows) {
    ClockFixture<TimeManager> f;
    std::vector<float> later;
    // This handler stands between the fixture's recorder and the later one, so the third tick ends
    // the battle halfway through its delivery.
    f.clock->OnTick().AddCallable([&](engine::Object*, float seconds) {
        if (seconds >= 0.3f) {
            f.session.EndSession(nullptr);
        }
    });
    f.clock->OnTick().AddCallable(
        [&](engine::Object*, float seconds) { later.push_back(seconds); });
    f.session.SetHumanPlayerUnit(nullptr);
    f.Frames(600);
    EXPECT_EQ(f.ticks, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(later, (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST(BaseTimeManager, ANewBattleStartedWithinTheEndingTickRunsAFreshClock) {
    ClockFixture<TimeManager> f;
    bool restarted = false;
    f.clock->OnTick().AddCallable([&](engine::Object*, float seconds) {
        // The flag keeps the second run's 0.2 from starting a third.
        if (seconds >= 0.2f && !restarted) {
            restarted = true;
            f.session.EndSession(nullptr);
            f.session.SetHumanPlayerUnit(nullptr);
        }
    });
    f.session.SetHumanPlayerUnit(nullptr);
    f.Ticks(4);
    EXPECT_EQ(f.ticks, (std::vector<float>{0.1f, 0.2f, 0.1f, 0.2f}));
}

TEST(BaseTimeManager, RejectsAMissingSessionManager) {
    engine::Runtime runtime;
    auto* clock = runtime.GetScenes()
                      .CreateEmptyScene("Battle")
                      .CreateGameObject("Clock")
                      ->AddComponent<TimeManager>();
    EXPECT_EQ(valdrum_test::NamedParameter([&] { clock->Construct(nullptr); }), "sessionManager");
}

TEST(TestTimeManager, RunsGameTimeFiftyTimesFasterFromTheFirstBattleOn) {
    ClockFixture<TestTimeManager> f;
    EXPECT_EQ(f.runtime.GetTime().TimeScale(), 1.0f);
    f.session.SetHumanPlayerUnit(nullptr);
    EXPECT_EQ(f.runtime.GetTime().TimeScale(), 50.0f);
    // A frame of 1/60 s is 0.83 s of game time: one tick a frame.
    f.Frames(10);
    EXPECT_EQ(f.ticks.size(), 10u);
    f.session.EndSession(nullptr);
    // The scale outlasts the battle that set it.
    EXPECT_EQ(f.runtime.GetTime().TimeScale(), 50.0f);
}

}  // namespace
