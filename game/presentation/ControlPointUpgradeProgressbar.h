#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class Slider;
}  // namespace engine

namespace Project_Valdrum {

class ControlPoint;

// The bar on a point's plate that fills while the point upgrades, one step per upgrade tick,
// and hides itself once the upgrade's time is up.
class ControlPointUpgradeProgressbar : public engine::Component {
  public:
    // Shows or hides the bar's object.
    void SetActive(bool value);
    // Follows the point's upgrade from an empty bar. The slider is found at the first call, on
    // the bar's object or among its children; none is a MissingComponentException.
    void Init(ControlPoint* controlPoint);
    // Handler of the point's OnUpgradeTick: the seconds of upgrade so far.
    void UpdateProgressbar(engine::Object* sender, float value);

    // The bar's fill, 0..1; 0 before the first Init.
    float Value() const;

  protected:
    void OnDisable() override;

    engine::Slider* slider = nullptr;

  private:
    void stopFollowing();

    engine::WeakRef<ControlPoint> _controlPoint;
};

}  // namespace Project_Valdrum
