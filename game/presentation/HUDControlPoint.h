#pragma once

#include "engine/core/Tracked.h"
#include "engine/core/WeakRef.h"
#include "engine/time/Routine.h"
#include "engine/ui/TextPattern.h"
#include "game/presentation/HUDObject.h"

namespace engine {
class Label;
class Slider;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class ColorScheme;
class ControlPoint;
class ControlPointGarrison;
class ControlPointUpgradeButton;
class ControlPointUpgradeProgressbar;
class IControlPoint;
class IControlsManager;
class IPlayer;

// The plate over a control point: its garrison count, a bar filled to the count's share of the
// capacity in the owner's colour, the icon of the unit it holds, and while the human has the
// point selected its upgrade button, or the upgrade's progress bar while one runs.
//
// Authored fields: "_countLabel", "_slider", "_upgradeButton", "_unitIcon" (may be absent),
// "_upgradeProgressbar".
class HUDControlPoint final : public HUDObject {
  public:
    using HUDObject::Init;
    // Shows the point and follows it from now on. After the manager's check, a missing colour
    // scheme, controls manager or point is an ArgumentNullException naming it.
    void Init(engine::Transform* target, IControlPoint* controlPoint, IHUDManager* hudManager,
              ColorScheme* colorScheme, IControlsManager* controlsManager);
    // Lets go of the point and the controls.
    void Clear();

    // What it shows, for dumps and tests.
    IControlPoint* Point() const { return mPoint.Get(); }
    engine::Label* CountLabel() const { return _countLabel; }
    engine::Slider* FillBar() const { return _slider; }
    engine::Sprite* UnitIcon() const { return _unitIcon; }
    ControlPointUpgradeButton* GetUpgradeButton() const { return _upgradeButton; }
    ControlPointUpgradeProgressbar* GetUpgradeProgressbar() const { return _upgradeProgressbar; }

    static void Describe(engine::TypeBuilder<HUDControlPoint>& b);

  private:
    // A template without one of the parts the plate works with is a MissingComponentException.
    void requireParts() const;
    void updateCount();
    void updateSliderColor();
    void updateUnitIcon();
    void handleOwner(engine::Object* sender, IPlayer* owner);
    void handleCount(engine::Object* sender, int count);
    void handleSelect(engine::Object* sender, IControlPoint* point);
    void handleDeselect(engine::Object* sender, IControlPoint* point);
    void handleLevelUp(engine::Object* sender, int level);
    engine::Routine updateIconInNextFrame();
    // Shows the button with the point's next cost, or hides it at the top level.
    void offerUpgrade(ControlPoint& point);
    void stopListeningToLevelUps();

    engine::Label* _countLabel = nullptr;
    engine::Slider* _slider = nullptr;
    ControlPointUpgradeButton* _upgradeButton = nullptr;
    engine::Sprite* _unitIcon = nullptr;
    ControlPointUpgradeProgressbar* _upgradeProgressbar = nullptr;

    engine::Tracked<IControlPoint> mPoint;
    // The same point as the kind that levels up; none for a point of another kind.
    engine::WeakRef<ControlPoint> _upgradable;
    engine::WeakRef<ControlPointGarrison> _garrison;
    engine::Tracked<IControlsManager> _controlsManager;
    ColorScheme* _colorScheme = nullptr;
    engine::TextPattern _countText;
};

}  // namespace Project_Valdrum
