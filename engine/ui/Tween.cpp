/*
 * Advances a factor between 0 and 1 over time and hands its eased value to the derived tween.
 * Update uses up the delay, moves the factor in the current direction and settles what happens at
 * an end by the style; changes of the factor go through Sample, which clamps, stores and applies
 * it.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Runtime.h"

namespace engine {

void Tween::Describe(TypeBuilder<Tween>& b) {
    b.Field("duration", &Tween::duration_)
        .Field("delay", &Tween::delay_)
        .Field("style", &Tween::style_)
        .Field("curve", &Tween::curve_)
        .Field("ignoreTimeScale", &Tween::ignoreTimeScale_)
        .Field("playOnEnable", &Tween::playOnEnable_);
}

float Tween::Ease(Curve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Curve::EaseIn:
            return t * t;
        case Curve::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Curve::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case Curve::Linear:
            break;
    }
    return t;
}

void Tween::ResetToBeginning() {
    // The delay is loaded here and not in Play, so playing after Stop goes on without waiting
    // again.
    delayLeft_ = delay_;
    Sample(direction_ > 0.0f ? 0.0f : 1.0f);
}

void Tween::Play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    playing_ = true;
}

void Tween::Sample(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    Apply(Ease(curve_, factor_));
}

void Tween::OnEnable() {
    if (playOnEnable_) {
        direction_ = 1.0f;
        ResetToBeginning();
        playing_ = true;
    }
}

void Tween::Update(float dt) {
    if (!playing_) {
        return;
    }
    float step = ignoreTimeScale_ ? runtime().GetTime().UnscaledDeltaTime() : dt;
    if (delayLeft_ > 0.0f) {
        const float waited = std::min(delayLeft_, step);
        delayLeft_ -= waited;
        // Time left over from the delay moves the tween in the same frame: a delay of 0.1 and a
        // step of 0.25 leave 0.15.
        step -= waited;
        if (delayLeft_ > 0.0f) {
            return;
        }
    }
    // A duration of 0 or less jumps straight to the end of the direction, avoiding the division.
    float factor = duration_ > 0.0f ? factor_ + direction_ * step / duration_
                                    : (direction_ > 0.0f ? 1.0f : 0.0f);
    const bool pastEnd = direction_ > 0.0f ? factor >= 1.0f : factor <= 0.0f;
    if (!pastEnd) {
        Sample(factor);
        return;
    }
    switch (style_) {
        case Style::Once:
            Sample(factor);
            // Cleared before the event is raised, so a handler that calls Play keeps the tween
            // running.
            playing_ = false;
            onFinished_.Raise(this);
            return;
        case Style::Loop:
            // Keeps the overshoot in both directions: 1.25 becomes 0.25, and -0.25 becomes 0.75.
            factor -= std::floor(factor);
            break;
        case Style::PingPong:
            // The overshoot is reflected at the end it passed: 1.2 becomes 0.8 and -0.2 becomes
            // 0.2.
            factor = factor >= 1.0f ? 2.0f - factor : -factor;
            direction_ = -direction_;
            break;
    }
    Sample(factor);
}

}  // namespace engine
