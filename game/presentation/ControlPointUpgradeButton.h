#pragma once

#include "engine/core/WeakRef.h"
#include "game/presentation/UpgradeButton.h"

namespace Project_Valdrum {

class ControlPoint;
class ControlPointGarrison;
class ControlPointUpgradeProgressbar;

// The upgrade button of a point's plate: its currency is the point's own garrison, and a tap
// that the garrison can pay for starts the point's upgrade and puts the progress bar in the
// button's place.
class ControlPointUpgradeButton final : public UpgradeButton {
  public:
    using UpgradeButton::Init;
    // For the point that is selected, with the cost of its next level; the colour follows the
    // garrison and the cost the level-ups from now on.
    void Init(int upgradeCost, ControlPoint* controlPoint,
              ControlPointUpgradeProgressbar* upgradeProgressbar);

    void Click() override;
    void HandleChangeCount(engine::Object* sender, int count);
    void HandleLevelUp(engine::Object* sender, int level);
    void UnsubscribeFromActions() override;

    // The point the button upgrades; none before the first Init.
    ControlPoint* Point() const { return _controlPoint.Get(); }

    static void Describe(engine::TypeBuilder<ControlPointUpgradeButton>& b);

  private:
    ControlPointUpgradeProgressbar* _upgradeProgressbar = nullptr;
    engine::WeakRef<ControlPoint> _controlPoint;
    // The garrison listened to, so that the listener goes from the one it was added to.
    engine::WeakRef<ControlPointGarrison> _garrison;
};

}  // namespace Project_Valdrum
