/*
 * Shows one castle's health on a slider. Init stores the castle, runs the base set-up and then
 * paints the owner's colour and the unit's icon once; only the health is followed afterwards,
 * through the handler that the subscription methods add and remove.
 */
#include "game/presentation/HUDCastleHealth.h"

#include "engine/core/MissingComponentException.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/battlefield/Castle.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/IUnitType.h"

namespace Project_Valdrum {

void HUDCastleHealth::Describe(engine::TypeBuilder<HUDCastleHealth>& b) {
    b.Field("_sider", &HUDCastleHealth::_sider).Field("_icon", &HUDCastleHealth::_icon);
}

void HUDCastleHealth::Init(Castle* castle, engine::Transform* target, IHUDManager* hudManager) {
    // Checked up front because HandleHealth uses the slider without a test of its own.
    if (!_sider) {
        throw engine::MissingComponentException("The health bar '" + gameObject().Path() +
                                                "' names no _sider (a Slider) of its template");
    }
    // Stored before the base Init, since SubscribeToActions finds the castle through this
    // reference and adds nothing while it is empty.
    mCastle.Reset(castle);
    HUDObject::Init(target, hudManager);
    if (!castle) {
        return;
    }
    if (const IPlayer* owner = castle->Owner()) {
        _sider->SetForegroundColor(owner->Color());
    }
    // The icon is optional: without one, or without a produced unit, the bar still works.
    if (const IUnitType* unit = castle->UnitProduces(); unit && _icon) {
        _icon->SetSpriteName(unit->IconID());
    }
}

void HUDCastleHealth::SubscribeToActions() {
    if (Castle* castle = mCastle.Get()) {
        castle->CurrentHealth().AddAction(this, &HUDCastleHealth::HandleHealth, true);
    }
}

void HUDCastleHealth::UnsubscribeFromActions() {
    if (Castle* castle = mCastle.Get()) {
        castle->CurrentHealth().AfterChange.Remove(this, &HUDCastleHealth::HandleHealth);
    }
}

void HUDCastleHealth::HandleHealth(Quillet::SmartVariables::eint health) {
    // Both sides become float before the division: 45 of 100 gives 0.45, where whole numbers would
    // give 0.
    _sider->SetValue(static_cast<float>(static_cast<int>(health)) /
                     static_cast<float>(Castle::MAX_HEALTH));
}

}  // namespace Project_Valdrum
