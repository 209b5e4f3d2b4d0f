/*
 * Keeps an icon over the leading unit of a group and takes it down on the group's events.
 * Subscribing and unsubscribing go through the same weak reference, and the handlers either move
 * the follow target or deactivate the object.
 */
#include "game/presentation/HUDUnitsGroup.h"

#include "engine/resources/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FollowTarget.h"
#include "engine/ui/Sprite.h"
#include "game/contracts/IUnitType.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsGroup.h"

namespace Project_Valdrum {

void HUDUnitsGroup::Describe(engine::TypeBuilder<HUDUnitsGroup>& b) {
    b.Field("_icon", &HUDUnitsGroup::_icon);
}

void HUDUnitsGroup::Init(UnitsGroup* group, engine::Transform* target, IHUDManager* hudManager) {
    // Stored before the base Init, because SubscribeToActions reads mGroup and adds no handler
    // while it is empty.
    mGroup.Reset(group);
    if (const IUnitType* unit = group ? group->Unit() : nullptr; unit && _icon) {
        _icon->SetSpriteName(unit->IconID());
    }
    HUDObject::Init(target, hudManager);
}

void HUDUnitsGroup::SubscribeToActions() {
    if (UnitsGroup* group = mGroup.Get()) {
        group->OnChangeCount().Add(this, &HUDUnitsGroup::HandleChangeCount);
        group->OnSiege().Add(this, &HUDUnitsGroup::HandleSiege);
        group->OnSettle().Add(this, &HUDUnitsGroup::HandleSettle);
    }
}

void HUDUnitsGroup::UnsubscribeFromActions() {
    if (UnitsGroup* group = mGroup.Get()) {
        group->OnChangeCount().Remove(this, &HUDUnitsGroup::HandleChangeCount);
        group->OnSiege().Remove(this, &HUDUnitsGroup::HandleSiege);
        group->OnSettle().Remove(this, &HUDUnitsGroup::HandleSettle);
    }
}

void HUDUnitsGroup::HandleChangeCount(engine::Object* sender, int count) {
    (void)sender;
    const UnitsGroup* group = mGroup.Get();
    // front() below needs at least one unit, so the list is checked as well as the reported count.
    if (count <= 0 || !group || group->Units().empty()) {
        hide();
        return;
    }
    // The unit at the front may be another one after the change, so the icon is hung on it anew.
    uiFollow()->SetTarget(&group->Units().front()->transform());
}

void HUDUnitsGroup::HandleSiege(engine::Object* sender) {
    (void)sender;
    hide();
}

void HUDUnitsGroup::HandleSettle(engine::Object* sender, UnitInGroup* unit) {
    (void)sender;
    (void)unit;
    hide();
}

void HUDUnitsGroup::hide() {
    gameObject().SetActive(false);
}

}  // namespace Project_Valdrum
