/*
 * Keeps a plate in step with its control point through events rather than by polling. Init checks
 * the template's parts, stores handles to the point, its garrison and the controls, draws the
 * first state and adds the handlers. Count, owner and level events then redraw the label, bar and
 * icon, while select and deselect events switch the upgrade parts. Clear undoes those
 * subscriptions and has to run before the plate is bound to another point, since Init does not
 * remove earlier ones.
 */
#include "game/presentation/HUDControlPoint.h"

#include "engine/core/ArgumentNullException.h"
#include "engine/core/MissingComponentException.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ColorScheme.h"
#include "game/battlefield/ControlPoint.h"
#include "game/battlefield/ControlPointGarrison.h"
#include "game/battlefield/NeutralPlayer.h"
#include "game/contracts/IControlPoint.h"
#include "game/contracts/IControlsManager.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/IUnitType.h"
#include "game/defence/Tower.h"
#include "game/presentation/ControlPointUpgradeButton.h"
#include "game/presentation/ControlPointUpgradeProgressbar.h"

namespace Project_Valdrum {

namespace {

// A null owner counts as not neutral, because the cast of null gives null. Code that goes on to
// read the owner's colour therefore tests for null separately.
bool isNeutral(const IPlayer* owner) {
    return dynamic_cast<const NeutralPlayer*>(owner) != nullptr;
}

}  // namespace

void HUDControlPoint::Describe(engine::TypeBuilder<HUDControlPoint>& b) {
    b.Field("_countLabel", &HUDControlPoint::_countLabel)
        .Field("_slider", &HUDControlPoint::_slider)
        .Field("_upgradeButton", &HUDControlPoint::_upgradeButton)
        .Field("_unitIcon", &HUDControlPoint::_unitIcon)
        .Field("_upgradeProgressbar", &HUDControlPoint::_upgradeProgressbar);
}

// Names only the first missing part, in the order tested here. _unitIcon is left out because it is
// optional, so the code that uses it tests it first.
void HUDControlPoint::requireParts() const {
    const char* missing = !_countLabel           ? "_countLabel (a Label)"
                          : !_slider             ? "_slider (a Slider)"
                          : !_upgradeButton      ? "_upgradeButton (a ControlPointUpgradeButton)"
                          : !_upgradeProgressbar ? "_upgradeProgressbar (a "
                                                   "ControlPointUpgradeProgressbar)"
                                                 : nullptr;
    if (missing) {
        throw engine::MissingComponentException("The plate '" + gameObject().Path() +
                                                "' names no " + missing + " of its template");
    }
}

void HUDControlPoint::Init(engine::Transform* target, IControlPoint* controlPoint,
                           IHUDManager* hudManager, ColorScheme* colorScheme,
                           IControlsManager* controlsManager) {
    // Comes first because the updates below use the label, slider, button and progress bar without
    // testing them.
    requireParts();
    HUDObject::Init(target, hudManager);
    if (!colorScheme) {
        throw engine::ArgumentNullException("colorScheme");
    }
    if (!controlsManager) {
        throw engine::ArgumentNullException("controlsManager");
    }
    if (!controlPoint) {
        throw engine::ArgumentNullException("controlPoint");
    }
    _colorScheme = colorScheme;
    _controlsManager.Reset(controlsManager);
    mPoint.Reset(controlPoint);
    // When this cast gives null, handleSelect returns early, so the plate of such a point shows
    // neither upgrade button nor progress bar.
    _upgradable.Reset(dynamic_cast<ControlPoint*>(controlPoint));
    _garrison.Reset(controlPoint->Garrison());

    updateCount();
    updateSliderColor();

    controlPoint->OnChangeOwner().Add(this, &HUDControlPoint::handleOwner);
    // handleCount ignores the number it receives and reads the garrison again, so one handler
    // serves income, level-ups and count changes alike.
    controlPoint->OnIncome().Add(this, &HUDControlPoint::handleCount);
    // A level-up changes the capacity the count is shown against.
    controlPoint->OnLevelUp().Add(this, &HUDControlPoint::handleCount);
    if (ControlPointGarrison* garrison = _garrison.Get()) {
        garrison->OnChangeCount().Add(this, &HUDControlPoint::handleCount);
    }
    controlsManager->OnSelect().Add(this, &HUDControlPoint::handleSelect);
    controlsManager->OnDeselect().Add(this, &HUDControlPoint::handleDeselect);

    // At a session's start nothing is selected. A plate made for the selected point shows
    // what a selection of it shows, with a button that acts on it.
    _upgradeButton->SetActive(false);
    _upgradeProgressbar->SetActive(false);
    // Selection events report only later changes, so the present selection is replayed by hand.
    // This has to follow the two hiding calls above, which would otherwise undo it.
    if (controlsManager->SelectedControlPoint() == controlPoint) {
        handleSelect(nullptr, controlPoint);
    }

    updateCount();

    if (_unitIcon) {
        // A castle's plate has no unit icon, and a tower's has none while the tower is neutral.
        // The active flag is set both ways so that a reused plate does not keep the state of its
        // previous point.
        const bool hidden =
            dynamic_cast<Castle*>(controlPoint) ||
            (dynamic_cast<Tower*>(controlPoint) && isNeutral(controlPoint->Owner()));
        _unitIcon->gameObject().SetActive(!hidden);
        if (!hidden) {
            updateUnitIcon();
        }
    }
}

// Each handle is tested because the point, garrison or controls may be gone before the plate. A
// second call finds the handles empty and removes nothing.
void HUDControlPoint::Clear() {
    if (IControlPoint* point = mPoint.Get()) {
        point->OnChangeOwner().Remove(this, &HUDControlPoint::handleOwner);
        // Has to run before mPoint is reset, because it finds the event through mPoint. The
        // level-up event can carry two handlers of this plate, handleLevelUp and handleCount, and
        // each is removed separately.
        stopListeningToLevelUps();
        point->OnIncome().Remove(this, &HUDControlPoint::handleCount);
        point->OnLevelUp().Remove(this, &HUDControlPoint::handleCount);
    }
    if (ControlPointGarrison* garrison = _garrison.Get()) {
        garrison->OnChangeCount().Remove(this, &HUDControlPoint::handleCount);
    }
    mPoint.Reset();
    _upgradable.Reset();
    _garrison.Reset();
    if (IControlsManager* controls = _controlsManager.Get()) {
        controls->OnSelect().Remove(this, &HUDControlPoint::handleSelect);
        controls->OnDeselect().Remove(this, &HUDControlPoint::handleDeselect);
    }
    _controlsManager.Reset();
    if (_unitIcon) {
        // updateUnitIcon sets no colour for a neutral owner, so without this reset a reused plate
        // could show the tint of an earlier owner.
        _unitIcon->SetColor(ColorRGBA{1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void HUDControlPoint::updateCount() {
    const IControlPoint* point = mPoint.Get();
    if (!point) {
        return;
    }
    const ControlPointGarrison* garrison = point->Garrison();
    const int count = garrison ? garrison->UnitsCount() : 0;
    const int capacity = garrison ? static_cast<int>(garrison->MaxCount()) : 0;
    const bool neutral = isNeutral(point->Owner());
    // With 15 units and room for 20, a player's ordinary point reads 15 / 20 and fills the bar to
    // 0.75. A player's tower shows just 15 with the same bar, and a neutral point shows 15 with an
    // empty bar.
    if (neutral || dynamic_cast<const Tower*>(point)) {
        _countLabel->SetText(_countText.Fill("[b]{0}", {count}));
    } else {
        _countLabel->SetText(_countText.Fill("[b]{0} / {1}[/b]", {count, capacity}));
    }
    // A point without room (no garrison yet) shows an empty bar rather than a division by 0.
    const bool empty = neutral || capacity <= 0;
    _slider->SetValue(empty ? 0.0f : static_cast<float>(count) / static_cast<float>(capacity));
}

// Without a point or an owner the bar keeps the colour it had.
void HUDControlPoint::updateSliderColor() {
    const IControlPoint* point = mPoint.Get();
    if (const IPlayer* owner = point ? point->Owner() : nullptr) {
        _slider->SetForegroundColor(owner->Color());
    }
}

void HUDControlPoint::updateUnitIcon() {
    const IControlPoint* point = mPoint.Get();
    if (!point || !_unitIcon) {
        return;
    }
    const IPlayer* owner = point->Owner();
    if (dynamic_cast<const Tower*>(point) && isNeutral(owner)) {
        return;
    }
    // A neutral owner leaves the icon's colour alone, though the sprite is still updated below.
    // The colour is also applied when the garrison has no unit type yet.
    if (owner && !isNeutral(owner)) {
        _unitIcon->SetColor(owner->Color());
    }
    const ControlPointGarrison* garrison = point->Garrison();
    const IUnitType* unit = garrison ? garrison->Unit() : nullptr;
    if (!unit) {
        return;
    }
    _unitIcon->SetSpriteName(unit->IconID());
    const engine::GameObject& icon = _unitIcon->gameObject();
    // The icon's first child, if it has a sprite, gets the same image but not the owner's colour.
    if (icon.ChildCount() > 0) {
        if (auto* under = icon.Child(0)->GetComponent<engine::Sprite>()) {
            under->SetSpriteName(unit->IconID());
        }
    }
}

void HUDControlPoint::handleCount(engine::Object* sender, int count) {
    (void)sender;
    (void)count;
    updateCount();
}

void HUDControlPoint::handleOwner(engine::Object* sender, IPlayer* owner) {
    (void)sender;
    updateSliderColor();
    IControlPoint* point = mPoint.Get();
    if (!_unitIcon || !point || dynamic_cast<Castle*>(point)) {
        return;
    }
    if (dynamic_cast<Tower*>(point)) {
        if (isNeutral(owner)) {
            updateUnitIcon();
        } else {
            _unitIcon->gameObject().SetActive(true);
            // The captors' unit type reaches the tower's garrison after the change of owner.
            StartRoutine(updateIconInNextFrame());
        }
        return;
    }
    updateUnitIcon();
}

// The point is read again after the wait, so a Clear in the meantime makes the update return
// without drawing.
engine::Routine HUDControlPoint::updateIconInNextFrame() {
    co_await engine::WaitEndOfFrame();
    updateUnitIcon();
}

void HUDControlPoint::handleSelect(engine::Object* sender, IControlPoint* point) {
    (void)sender;
    ControlPoint* upgradable = _upgradable.Get();
    // The controls announce the selection of any point to every plate, so each plate reacts only
    // to its own.
    if (!point || point != mPoint.Get() || !upgradable) {
        return;
    }
    if (upgradable->UpgradeInProgress()) {
        _upgradeProgressbar->SetActive(true);
        _upgradeProgressbar->Init(upgradable);
    } else {
        offerUpgrade(*upgradable);
    }
    // Removing the handler before adding it keeps a single registration when the point is selected
    // again without a deselect in between.
    stopListeningToLevelUps();
    upgradable->OnLevelUp().Add(this, &HUDControlPoint::handleLevelUp);
}

// The point is ignored: on a plate that was not selected the parts are already hidden and there is
// no level-up handler to remove.
void HUDControlPoint::handleDeselect(engine::Object* sender, IControlPoint* point) {
    (void)sender;
    (void)point;
    _upgradeButton->SetActive(false);
    _upgradeProgressbar->SetActive(false);
    stopListeningToLevelUps();
}

// Registered only between select and deselect, so a level-up of an unselected point does not bring
// up its button. The offer is made again here because level and cost have changed.
void HUDControlPoint::handleLevelUp(engine::Object* sender, int level) {
    (void)sender;
    (void)level;
    if (ControlPoint* upgradable = _upgradable.Get()) {
        offerUpgrade(*upgradable);
    }
    _upgradeProgressbar->SetActive(false);
}

void HUDControlPoint::offerUpgrade(ControlPoint& point) {
    // With a top level of 5, a point at level 4 shows the button and one at level 5 hides it.
    _upgradeButton->SetActive(point.Level() < static_cast<int>(point.MAX_LEVEL()));
    _upgradeButton->Init(point.LevelUpCost(), &point, _upgradeProgressbar);
}

// Removes only handleLevelUp. handleCount stays on the same event until Clear, so the count still
// follows the capacity while the point is not selected.
void HUDControlPoint::stopListeningToLevelUps() {
    if (IControlPoint* point = mPoint.Get()) {
        point->OnLevelUp().Remove(this, &HUDControlPoint::handleLevelUp);
    }
}

}  // namespace Project_Valdrum
