/*
 * Turns session and battle events into overlay elements and returns them to their pools. Each
 * element is obtained from its pool, given the two cameras, bound by Init and noted in a list of
 * weak references. Texts and group icons go back one at a time when they hide, while plates and
 * castle bars stay until Clear, which the session's end calls. The lists decide what may be
 * released: a hide handler gives back only an element it could take out of its list.
 */
#include "game/presentation/HUDManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/ArgumentNullException.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiCamera.h"
#include "game/battlefield/AbstractControlPoint.h"
#include "game/battlefield/Castle.h"
#include "game/battlefield/ColorScheme.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/CreateUnitsGroupEvent.h"
#include "game/contracts/DamageEvent.h"
#include "game/contracts/IControlsManager.h"
#include "game/contracts/IEventBus.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/IUnitType.h"
#include "game/movement/UnitInGroup.h"
#include "game/movement/UnitsGroup.h"
#include "game/presentation/HUDCastleHealth.h"
#include "game/presentation/HUDCastleHealthPool.h"
#include "game/presentation/HUDControlPoint.h"
#include "game/presentation/HUDControlPointsPool.h"
#include "game/presentation/HUDText.h"
#include "game/presentation/HUDTextPool.h"
#include "game/presentation/HUDUnitsGroup.h"
#include "game/presentation/HUDUnitsGroupPool.h"

namespace Project_Valdrum {

namespace {

// Takes the entry of that element out of the list; false when it is not there.
template <class T>
bool drop(std::vector<engine::WeakRef<T>>& list, const engine::Object* element) {
    const auto it = std::find_if(list.begin(), list.end(), [element](const engine::WeakRef<T>& e) {
        // An entry whose element is gone reads null and is passed over, since the callers look
        // only for elements that exist.
        return e.Get() == element;
    });
    if (it == list.end()) {
        return false;
    }
    // Erasing in place keeps the remaining entries in order, oldest first, as the public accessors
    // promise.
    list.erase(it);
    return true;
}

// Where an element hangs: the anchor the point names, or the point itself without one.
engine::Transform* anchorOf(engine::Transform* anchor, const engine::Component& owner) {
    return anchor ? anchor : &owner.transform();
}

}  // namespace

void HUDManager::Inject(engine::Container& container) {
    container.Call(*this, &HUDManager::Construct);
}

void HUDManager::Construct(ISessionManager* sessionManager, HUDTextPool* hudTextsPool,
                           HUDControlPointsPool* hudControlPointsPool,
                           HUDCastleHealthPool* hudCastleHealthPool,
                           engine::Id<"ID_GAME_CAMERA", engine::Camera> gameCamera,
                           engine::Id<"ID_HUD_CAMERA", engine::UiCamera> uiCamera,
                           IControlsManager* controlsManager, Events::IEventBus* battleEventsBus,
                           ColorScheme* colorScheme, HUDUnitsGroupPool* hudUnitsGroupPool) {
    // Each argument is stored right after its own check, so an exception leaves the earlier ones
    // stored and the later ones untouched.
    if (!sessionManager) {
        throw engine::ArgumentNullException("sessionManager");
    }
    _sessionManager.Reset(sessionManager);
    if (!hudTextsPool) {
        throw engine::ArgumentNullException("hudTextsPool");
    }
    _hudTextsPool.Reset(hudTextsPool);
    if (!hudControlPointsPool) {
        throw engine::ArgumentNullException("hudControlPointsPool");
    }
    _hudControlPointsPool.Reset(hudControlPointsPool);
    if (!gameCamera) {
        throw engine::ArgumentNullException("gameCamera");
    }
    _gameCamera.Reset(gameCamera);
    if (!uiCamera) {
        throw engine::ArgumentNullException("uiCamera");
    }
    _uiCamera.Reset(uiCamera);
    if (!controlsManager) {
        throw engine::ArgumentNullException("controlsManager");
    }
    _controlsManager.Reset(controlsManager);
    if (!battleEventsBus) {
        throw engine::ArgumentNullException("battleEventsBus");
    }
    _eventBus.Reset(battleEventsBus);
    if (!hudCastleHealthPool) {
        throw engine::ArgumentNullException("hudCastleHealthPool");
    }
    _hudCastleHealthPool.Reset(hudCastleHealthPool);
    if (!colorScheme) {
        throw engine::ArgumentNullException("colorScheme");
    }
    _colorScheme = colorScheme;
    if (!hudUnitsGroupPool) {
        throw engine::ArgumentNullException("hudUnitsGroupPool");
    }
    _hudUnitsGroupPool.Reset(hudUnitsGroupPool);
    // Comes last because it uses the session manager and the bus without testing them, and so that
    // a null argument throws before any handler is added.
    SubscribeToEvents();
}

void HUDManager::SubscribeToEvents() {
    _sessionManager->OnPlayerSelectUnit().Add(this, &HUDManager::HandlePlayerSelectUnit);
    _sessionManager->OnSessionEnd().Add(this, &HUDManager::HandleSessionEnd);
    // The bus belongs to the battle scene, which the manager outlives.
    const engine::WeakRef<HUDManager> self(this);
    // The handlers capture a weak reference, not this, so an event that arrives after the manager
    // is gone does nothing. The static casts rely on the bus passing each handler only the event
    // type it subscribed to.
    _eventBus->Subscribe<Events::DamageEvent>([self](const Events::ICommonEvent& e) {
        if (HUDManager* hud = self.Get()) {
            const auto& damage = static_cast<const Events::DamageEvent&>(e);
            // The sign is forced so that damage reads as a loss: 12 and -12 both become -12 and
            // take the negative branch of CreateText. 0 stays 0 and takes the positive one.
            hud->CreateText(damage.Source(), -std::abs(damage.Damage()), damage.Owner());
        }
    });
    _eventBus->Subscribe<Events::CreateUnitsGroupEvent>([self](const Events::ICommonEvent& e) {
        if (HUDManager* hud = self.Get()) {
            hud->CreateUnitsGroupHUD(static_cast<const Events::CreateUnitsGroupEvent&>(e).Group());
        }
    });
}

// The chosen unit type is not used; the choice only marks the moment to build the overlay. Without
// a current location or a health bar pool nothing is made, not even the plates.
void HUDManager::HandlePlayerSelectUnit(engine::Object* sender, IUnitType* unit) {
    (void)sender;
    (void)unit;
    const AbstractLocation* location =
        _sessionManager ? _sessionManager->CurrentLocation() : nullptr;
    HUDCastleHealthPool* healthPool = _hudCastleHealthPool.Get();
    if (!location || !healthPool) {
        return;
    }
    for (AbstractControlPoint* point : location->ControlPoints()) {
        if (!point) {
            continue;
        }
        CreateControlPointPlate(anchorOf(point->HUDTarget(), *point), point);
        // A castle gets two elements, the plate made above and this bar. They have separate
        // anchors, and each falls back to the castle's own transform when its anchor is null.
        if (auto* castle = dynamic_cast<Castle*>(point)) {
            HUDCastleHealth* bar = healthPool->Obtain("HUDCastleHealth");
            bar->SetCameras(_gameCamera.Get(), _uiCamera.Get());
            bar->Init(castle, anchorOf(castle->HUDHealthTarget(), *castle), this);
            activeCastleHealth.emplace_back(bar);
        }
    }
}

void HUDManager::CreateControlPointPlate(engine::Transform* target, IControlPoint* controlPoint) {
    HUDControlPointsPool* pool = _hudControlPointsPool.Get();
    if (!pool) {
        return;
    }
    HUDControlPoint* plate = pool->Obtain("HUDControlPoint");
    plate->SetCameras(_gameCamera.Get(), _uiCamera.Get());
    plate->Init(target, controlPoint, this, _colorScheme, _controlsManager.Get());
    // The plate joins the list once Init has returned, so Clear deals only with plates that were
    // bound to a point.
    activeControlPointPlates.emplace_back(plate);
}

// Returns null when the text pool is gone, which both CreateText overloads test for. The text is
// not yet listed here: the caller first gives it its content and then passes it to showText.
HUDText* HUDManager::obtainText(engine::Transform* target) {
    HUDTextPool* pool = _hudTextsPool.Get();
    if (!pool) {
        return nullptr;
    }
    HUDText* text = pool->Obtain("HUDText");
    text->SetColorScheme(_colorScheme);
    text->SetCameras(_gameCamera.Get(), _uiCamera.Get());
    text->Init(target, this);
    return text;
}

// The event is raised last, so a listener already finds the text in ActiveTexts and its hide
// handler in place.
void HUDManager::showText(HUDText& text) {
    text.OnHide().Add(this, &HUDManager::HandleTextHide);
    activeTexts.emplace_back(&text);
    _onCreateHUD.Raise(this, &text);
}

void HUDManager::CreateText(engine::Transform* target, int value, IPlayer* owner) {
    // Tested before a text is obtained, so a refused call takes nothing out of the pool. The owner
    // is required for values of 0 and above too, although only ShowNegative receives it.
    if (!owner) {
        runtime().GetLog().Error(NO_OWNER_TEXT);
        return;
    }
    HUDText* text = obtainText(target);
    if (!text) {
        return;
    }
    if (value < 0) {
        text->ShowNegative(value, owner);
    } else {
        text->ShowPositive(value);
    }
    showText(*text);
}

void HUDManager::CreateText(engine::Transform* target, std::string_view text) {
    HUDText* made = obtainText(target);
    if (!made) {
        return;
    }
    made->Show(text);
    showText(*made);
}

void HUDManager::CreateUnitsGroupHUD(UnitsGroup* group) {
    HUDUnitsGroupPool* pool = _hudUnitsGroupPool.Get();
    const IUnitType* unit = group ? group->Unit() : nullptr;
    // The order of the tests matters: unit is null whenever group is null, so the group is read
    // only when it exists. The last test keeps front() below from being called on an empty list.
    if (!pool || !unit || !unit->CreateHUD() || group->Units().empty()) {
        return;
    }
    HUDUnitsGroup* icon = pool->Obtain("HUDUnitsGroup");
    icon->SetCameras(_gameCamera.Get(), _uiCamera.Get());
    // The icon is given the transform of the unit that is first in the group at this moment.
    icon->Init(group, &group->Units().front()->transform(), this);
    activeUnitsIcons.emplace_back(icon);
    icon->OnHide().Add(this, &HUDManager::HandleHudUnitsGroupHide);
}

void HUDManager::HandleTextHide(engine::Object* sender) {
    auto* text = dynamic_cast<HUDText*>(sender);
    // A text that is no longer listed has already been dealt with, so it is not released again.
    if (!text || !drop(activeTexts, text)) {
        return;
    }
    // The entry and the handler are both gone before Release, so a further hide raised while the
    // text returns to its pool does not come back here.
    text->OnHide().Remove(this, &HUDManager::HandleTextHide);
    if (HUDTextPool* pool = _hudTextsPool.Get()) {
        pool->Release(text);
    }
}

// Works as HandleTextHide does, for group icons: the list entry goes first, then the handler, and
// the icon is released only if its pool still exists.
void HUDManager::HandleHudUnitsGroupHide(engine::Object* sender) {
    auto* icon = dynamic_cast<HUDUnitsGroup*>(sender);
    if (!icon || !drop(activeUnitsIcons, icon)) {
        return;
    }
    icon->OnHide().Remove(this, &HUDManager::HandleHudUnitsGroupHide);
    if (HUDUnitsGroupPool* pool = _hudUnitsGroupPool.Get()) {
        pool->Release(icon);
    }
}

void HUDManager::HandleSessionEnd(engine::Object* sender, IPlayer* winner) {
    (void)sender;
    (void)winner;
    Clear();
}

// Elements and pools may already be gone, so both are tested, and the lists are emptied in any
// case. A second call finds them empty and releases nothing.
void HUDManager::Clear() {
    StopAllRoutines();
    HUDTextPool* texts = _hudTextsPool.Get();
    for (const engine::WeakRef<HUDText>& entry : activeTexts) {
        if (HUDText* text = entry.Get()) {
            // Disabling an element raises OnHide. If Release did so with the handler still
            // attached, HandleTextHide would erase from activeTexts while this loop walks it.
            text->OnHide().Remove(this, &HUDManager::HandleTextHide);
            if (texts) {
                texts->Release(text);
            }
        }
    }
    activeTexts.clear();
    HUDCastleHealthPool* bars = _hudCastleHealthPool.Get();
    for (const engine::WeakRef<HUDCastleHealth>& entry : activeCastleHealth) {
        // The manager adds no hide handler to the castle bars, so there is none to remove before
        // the release.
        if (HUDCastleHealth* bar = entry.Get(); bar && bars) {
            bars->Release(bar);
        }
    }
    activeCastleHealth.clear();
    HUDControlPointsPool* plates = _hudControlPointsPool.Get();
    for (const engine::WeakRef<HUDControlPoint>& entry : activeControlPointPlates) {
        if (HUDControlPoint* plate = entry.Get()) {
            // Detaches the plate from its point and the controls before it is pooled; otherwise
            // their events would still reach a plate that is not in use.
            plate->Clear();
            if (plates) {
                plates->Release(plate);
            }
        }
    }
    activeControlPointPlates.clear();
    HUDUnitsGroupPool* icons = _hudUnitsGroupPool.Get();
    for (const engine::WeakRef<HUDUnitsGroup>& entry : activeUnitsIcons) {
        if (HUDUnitsGroup* icon = entry.Get()) {
            // Removed before the release for the same reason as with the texts: the handler erases
            // from the list being walked.
            icon->OnHide().Remove(this, &HUDManager::HandleHudUnitsGroupHide);
            if (icons) {
                icons->Release(icon);
            }
        }
    }
    activeUnitsIcons.clear();
}

}  // namespace Project_Valdrum
