#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

// Moves something of its object from a start to an end over a duration: a factor runs from 0
// to 1 (or back), eased by the curve, and the derived tween applies it. It runs in unscaled
// time unless told otherwise, so the interface moves while the game is paused.
//
// Authored fields: "duration" (seconds; 1), "delay" (seconds before it moves; 0), "style"
// (Once, Loop, PingPong; Once), "curve" (Linear, EaseIn, EaseOut, EaseInOut; Linear),
// "ignoreTimeScale" (true), "playOnEnable" (false: it waits to be played).
class Tween : public Component {
  public:
    enum class Style { Once, Loop, PingPong };
    enum class Curve { Linear, EaseIn, EaseOut, EaseInOut };

    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    float Delay() const { return delay_; }
    void SetDelay(float seconds) { delay_ = seconds; }
    Style GetStyle() const { return style_; }
    void SetStyle(Style style) { style_ = style; }
    Curve GetCurve() const { return curve_; }
    void SetCurve(Curve curve) { curve_ = curve; }
    bool IgnoresTimeScale() const { return ignoreTimeScale_; }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

    // Back to the start of the direction it last played in (the start value for forward),
    // applied at once; the delay starts again. It does not start playing.
    void ResetToBeginning();
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Stands still where it is.
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // From 0 (start) to 1 (end), before the curve.
    float Factor() const { return factor_; }
    // Applies the value at a factor (0..1), eased by the curve, and keeps it as the factor.
    void Sample(float factor);
    // Raised when a Once tween reaches its end.
    Event<Object*>& OnFinished() { return onFinished_; }

    void OnEnable() override;
    void Update(float dt) override;

    static float Ease(Curve curve, float t);
    static void Describe(TypeBuilder<Tween>& b);

  protected:
    // Puts the value at eased factor t (0 start, 1 end; may leave 0..1 for no curve here).
    virtual void Apply(float t) = 0;

  private:
    float duration_ = 1.0f;
    float delay_ = 0.0f;
    Style style_ = Style::Once;
    Curve curve_ = Curve::Linear;
    bool ignoreTimeScale_ = true;
    bool playOnEnable_ = false;

    float factor_ = 0.0f;
    float direction_ = 1.0f;
    float delayLeft_ = 0.0f;
    bool playing_ = false;
    Event<Object*> onFinished_;
};

}  // namespace engine
