/*
 * Shows one text at a time over a target and takes it down again by polling. The show calls fill
 * the label, restart its tweens and stamp the current game time and frame; Update holds those
 * stamps against the clock and deactivates the object, which brings on OnDisable. Init has to come
 * before the first show call, since SetLabel uses the label without checking it.
 */
#include "game/presentation/HUDText.h"

#include <cstdlib>

#include "engine/core/MissingComponentException.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "game/battlefield/ColorScheme.h"
#include "game/contracts/IPlayer.h"

namespace Project_Valdrum {

namespace {

const ColorRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const ColorRGBA kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
// Game time is summed from float steps: a wait short by rounding noise is over all the same.
constexpr double kWaitTolerance = 1e-6;

}  // namespace

void HUDText::Init(engine::Transform* target, IHUDManager* hudManager) {
    // The children are searched until one Init succeeds; a reused element then keeps its pointers.
    if (!_found) {
        mLabel = gameObject().GetComponentInChildren<engine::Label>(true);
        mTweenPos = gameObject().GetComponentInChildren<engine::TweenPosition>(true);
        mTweenScale = gameObject().GetComponentInChildren<engine::TweenScale>(true);
        if (!mLabel) {
            throw engine::MissingComponentException("The floating text '" + gameObject().Path() +
                                                    "' has no label among its children");
        }
        _found = true;
    }
    HUDObject::Init(target, hudManager);
}

void HUDText::ShowNegative(int value, IPlayer* owner) {
    // The minus sign comes from the pattern, so -7 and 7 both read "-7".
    SetLabel(_text.Fill("[b]-{0}[/b]", {std::abs(value)}), owner ? owner->Color() : kWhite);
    startHiding();
}

void HUDText::ShowPositive(int value) {
    SetLabel(_text.Fill("[b]+{0}[/b]", {value}),
             _colorScheme ? _colorScheme->HumanPositiveColor() : kWhite);
    startHiding();
}

void HUDText::Show(std::string_view text) {
    SetLabel(text, kWhite);
    startHiding();
}

void HUDText::SetLabel(std::string_view txt, const ColorRGBA& c) {
    if (mTweenPos) {
        mTweenPos->ResetToBeginning();
        mTweenPos->PlayForward();
    }
    if (mTweenScale) {
        mTweenScale->ResetToBeginning();
        mTweenScale->PlayForward();
    }
    // Exactly opaque black is not applied: the label keeps the colour it already had.
    if (!(c == kOpaqueBlack)) {
        mLabel->SetColor(c);
    }
    mLabel->SetText(txt);
}

void HUDText::startHiding() {
    const engine::Time& time = runtime().GetTime();
    _hiding = true;
    _shownAt = time.TimeSinceStart();
    _shownInFrame = time.FrameCount();
}

void HUDText::Update(float dt) {
    (void)dt;
    const engine::Time& time = runtime().GetTime();
    // Shown at 10.0, the text goes at the first later frame whose time reaches 11.5; 11.4999995
    // already counts.
    if (_hiding && time.FrameCount() > _shownInFrame &&
        time.TimeSinceStart() - _shownAt + kWaitTolerance >= DURATION) {
        _hiding = false;
        gameObject().SetActive(false);
    }
}

void HUDText::OnDisable() {
    _hiding = false;
    HUDObject::OnDisable();
}

}  // namespace Project_Valdrum
