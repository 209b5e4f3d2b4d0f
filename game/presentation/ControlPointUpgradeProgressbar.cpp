/*
 * Fills a slider from a control point's upgrade ticks. Init moves the subscription to the given
 * point and empties the bar, and each tick then sets the fill. A full bar deactivates its object,
 * and OnDisable ends the subscription, so the next upgrade needs a new Init.
 */
#include "game/presentation/ControlPointUpgradeProgressbar.h"

#include "engine/core/MissingComponentException.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/battlefield/ControlPoint.h"

namespace Project_Valdrum {

void ControlPointUpgradeProgressbar::SetActive(bool value) {
    gameObject().SetActive(value);
}

void ControlPointUpgradeProgressbar::Init(ControlPoint* controlPoint) {
    if (!slider) {
        slider = gameObject().GetComponentInChildren<engine::Slider>(true);
        if (!slider) {
            throw engine::MissingComponentException("The object '" + gameObject().Path() +
                                                    "' has no slider component");
        }
    }
    // One subscription, however often the plate asks: a second would only repeat the first.
    stopFollowing();
    // Must follow stopFollowing, which reaches the old point through this reference.
    _controlPoint.Reset(controlPoint);
    if (controlPoint) {
        controlPoint->OnUpgradeTick().Add(this, &ControlPointUpgradeProgressbar::UpdateProgressbar);
    }
    slider->SetValue(0.0f);
}

void ControlPointUpgradeProgressbar::UpdateProgressbar(engine::Object* sender, float value) {
    (void)sender;
    const ControlPoint* point = _controlPoint.Get();
    if (!point || !slider) {
        return;
    }
    // For a duration of 8, a tick of 2 gives 0.25, and a tick of 8 gives 1, which hides the bar.
    const float done = value / point->UpgradeDuratation();
    slider->SetValue(done);
    if (done >= 1.0f) {
        SetActive(false);
    }
}

float ControlPointUpgradeProgressbar::Value() const {
    return slider ? slider->Value() : 0.0f;
}

void ControlPointUpgradeProgressbar::OnDisable() {
    stopFollowing();
}

void ControlPointUpgradeProgressbar::stopFollowing() {
    // The reference is kept after the removal, so a bar that is merely enabled again still has its
    // point but gets no ticks.
    if (ControlPoint* point = _controlPoint.Get()) {
        point->OnUpgradeTick().Remove(this, &ControlPointUpgradeProgressbar::UpdateProgressbar);
    }
}

}  // namespace Project_Valdrum
