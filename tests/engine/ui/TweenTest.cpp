/*
 * Plays position and scale tweens through whole runtime frames and checks the local transform they
 * leave on their objects. A test sets the ends and the duration, resets, plays, and then moves the
 * clock with Run, so each expected value is a plain fraction of the path. The reset comes before
 * the play: it is what puts the object at the tween's start.
 */
#include <gtest/gtest.h>

#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class TweenTest : public ui_test::UiFixture {
  protected:
    // Moves from y 0 to y -100 in one second, so y reads as minus the percentage covered. The
    // tween does not play until PlayForward is called.
    engine::TweenPosition* MakeMove(engine::Tween::Style style = engine::Tween::Style::Once) {
        engine::GameObject* go = scene.CreateGameObject("Text");
        auto* tween = go->AddComponent<engine::TweenPosition>();
        tween->SetFrom({0, 0, 0});
        tween->SetTo({0, -100, 0});
        tween->SetDuration(1.0f);
        tween->SetStyle(style);
        return tween;
    }
    float Y(const engine::Tween* t) { return t->transform().LocalPosition().y; }
    void Run(float seconds, float step = 0.25f) {
        // The 1e-4 margin keeps rounding in the summed steps from adding a frame: 0.5 s is two
        // frames of 0.25. A time between steps is rounded up to a whole frame.
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            rt.Frame(step);
        }
    }
};

TEST_F(TweenTest, AResetTweenStartsFromItsStartAndPlaysForwardToItsEnd) {
    engine::TweenPosition* move = MakeMove();
    move->transform().SetLocalPosition({5, 5, 5});
    Run(0.5f);
    EXPECT_EQ(move->transform().LocalPosition(), glm::vec3(5, 5, 5)) << "it waits to be played";

    move->ResetToBeginning();
    EXPECT_EQ(move->transform().LocalPosition(), glm::vec3(0, 0, 0));
    move->PlayForward();
    int finished = 0;
    move->OnFinished().AddCallable([&](engine::Object*) { ++finished; });
    Run(0.5f);
    EXPECT_FLOAT_EQ(Y(move), -50.0f);
    // Now 1.5 s have passed against a duration of 1 s: the move must hold at its end and report it
    // once.
    Run(1.0f);
    EXPECT_FLOAT_EQ(Y(move), -100.0f);
    EXPECT_FALSE(move->IsPlaying());
    EXPECT_EQ(finished, 1);

    // Played again from the start, as a floating text is for each number.
    move->ResetToBeginning();
    move->PlayForward();
    Run(0.25f);
    EXPECT_FLOAT_EQ(Y(move), -25.0f);
}

TEST_F(TweenTest, StylesCurvesDelayAndTimeScale) {
    engine::TweenPosition* loop = MakeMove(engine::Tween::Style::Loop);
    engine::TweenPosition* bounce = MakeMove(engine::Tween::Style::PingPong);
    engine::TweenPosition* late = MakeMove();
    late->SetDelay(0.5f);
    for (engine::Tween* t : std::initializer_list<engine::Tween*>{loop, bounce, late}) {
        t->ResetToBeginning();
        t->PlayForward();
    }
    Run(1.25f);
    // After 1.25 s the loop is a quarter into its second pass, the ping-pong a quarter of the way
    // back, and the late one has played 1.25 - 0.5 = 0.75 s.
    EXPECT_FLOAT_EQ(Y(loop), -25.0f);
    EXPECT_FLOAT_EQ(Y(bounce), -75.0f);
    EXPECT_FLOAT_EQ(Y(late), -75.0f);

    // Paused games keep their interface moving, unless a tween is told to follow game time.
    rt.GetTime().SetTimeScale(0.0f);
    late->SetIgnoreTimeScale(false);
    Run(0.25f);
    EXPECT_FLOAT_EQ(Y(loop), -50.0f);
    EXPECT_FLOAT_EQ(Y(late), -75.0f);

    EXPECT_FLOAT_EQ(engine::Tween::Ease(engine::Tween::Curve::EaseOut, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::Tween::Ease(engine::Tween::Curve::EaseIn, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(engine::Tween::Ease(engine::Tween::Curve::EaseInOut, 0.5f), 0.5f);
}

TEST_F(TweenTest, AScaleTweenGrowsItsObject) {
    auto* grow = scene.CreateGameObject("Text")->AddComponent<engine::TweenScale>();
    grow->SetFrom({0.5f, 0.5f, 1});
    grow->SetTo({1.5f, 1.5f, 1});
    grow->SetDuration(0.5f);
    grow->ResetToBeginning();
    EXPECT_EQ(grow->transform().LocalScale(), glm::vec3(0.5f, 0.5f, 1));
    grow->PlayForward();
    Run(0.25f);
    EXPECT_FLOAT_EQ(grow->transform().LocalScale().x, 1.0f);
    // Turns round half way, at scale 1, so another 0.25 s brings it back to 0.5.
    grow->PlayReverse();
    Run(0.25f);
    EXPECT_FLOAT_EQ(grow->transform().LocalScale().x, 0.5f);
}

}  // namespace
