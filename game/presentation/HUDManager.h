#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/core/WeakRef.h"
#include "engine/di/Id.h"
#include "engine/events/Event.h"
#include "game/contracts/IHUDManager.h"
#include "game/session/ManagerBehaviour.h"

namespace engine {
class Camera;
class Container;
class Transform;
class UiCamera;
}  // namespace engine

namespace Project_Valdrum {

class ColorScheme;
class HUDCastleHealth;
class HUDCastleHealthPool;
class HUDControlPoint;
class HUDControlPointsPool;
class HUDText;
class HUDTextPool;
class HUDUnitsGroup;
class HUDUnitsGroupPool;
class IControlPoint;
class IControlsManager;
class IHUDObject;
class IPlayer;
class ISessionManager;
class IUnitType;
class UnitsGroup;

namespace Events {
class IEventBus;
}  // namespace Events

// The overlay of the battle: when the human has chosen a unit type it puts a plate over every
// control point and a health bar over every castle; during the battle an icon over every group
// whose unit type asks for one and the castles' damage as floating numbers; at the session's
// end it takes them all back into their pools. Made when the battle's container starts.
class HUDManager final : public ManagerBehaviour, public IHUDManager {
  public:
    static constexpr const char* NO_OWNER_TEXT = "Can't create HUD text because 'owner' is null!";

    void Inject(engine::Container& container) override;
    // Argument-null errors, in this order: "sessionManager", "hudTextsPool",
    // "hudControlPointsPool", "gameCamera", "uiCamera", "controlsManager", "battleEventsBus",
    // "hudCastleHealthPool", "colorScheme", "hudUnitsGroupPool".
    void Construct(ISessionManager* sessionManager, HUDTextPool* hudTextsPool,
                   HUDControlPointsPool* hudControlPointsPool,
                   HUDCastleHealthPool* hudCastleHealthPool,
                   engine::Id<"ID_GAME_CAMERA", engine::Camera> gameCamera,
                   engine::Id<"ID_HUD_CAMERA", engine::UiCamera> uiCamera,
                   IControlsManager* controlsManager, Events::IEventBus* battleEventsBus,
                   ColorScheme* colorScheme, HUDUnitsGroupPool* hudUnitsGroupPool);

    // Raised after each floating text is made.
    engine::Event<engine::Object*, IHUDObject*>& OnCreateHUD() { return _onCreateHUD; }
    // A white floating text.
    void CreateText(engine::Transform* target, std::string_view text);
    // A floating number in the owner's colour when below 0, in the human's positive colour
    // otherwise. Without an owner it only writes NO_OWNER_TEXT to the error log.
    void CreateText(engine::Transform* target, int value, IPlayer* owner);
    // Every element back into its pool.
    void Clear();
    void CreateControlPointPlate(engine::Transform* target, IControlPoint* controlPoint);

    // What is on screen, oldest first; entries that went away read gone.
    const std::vector<engine::WeakRef<HUDText>>& ActiveTexts() const { return activeTexts; }
    const std::vector<engine::WeakRef<HUDControlPoint>>& ActiveControlPointPlates() const {
        return activeControlPointPlates;
    }
    const std::vector<engine::WeakRef<HUDCastleHealth>>& ActiveCastleHealth() const {
        return activeCastleHealth;
    }
    const std::vector<engine::WeakRef<HUDUnitsGroup>>& ActiveUnitsIcons() const {
        return activeUnitsIcons;
    }

  private:
    void SubscribeToEvents();
    void CreateUnitsGroupHUD(UnitsGroup* group);
    void HandlePlayerSelectUnit(engine::Object* sender, IUnitType* unit);
    void HandleSessionEnd(engine::Object* sender, IPlayer* winner);
    void HandleTextHide(engine::Object* sender);
    void HandleHudUnitsGroupHide(engine::Object* sender);
    // A text from the pool, seen through the cameras, over the target.
    HUDText* obtainText(engine::Transform* target);
    // Announces a text that shows.
    void showText(HUDText& text);

    engine::Event<engine::Object*, IHUDObject*> _onCreateHUD;
    std::vector<engine::WeakRef<HUDText>> activeTexts;
    std::vector<engine::WeakRef<HUDControlPoint>> activeControlPointPlates;
    std::vector<engine::WeakRef<HUDCastleHealth>> activeCastleHealth;
    std::vector<engine::WeakRef<HUDUnitsGroup>> activeUnitsIcons;

    // The manager outlives the battle scene, whose managers, pools and cameras these are.
    engine::Tracked<ISessionManager> _sessionManager;
    engine::Tracked<IControlsManager> _controlsManager;
    engine::WeakRef<HUDControlPointsPool> _hudControlPointsPool;
    engine::WeakRef<HUDTextPool> _hudTextsPool;
    engine::WeakRef<HUDCastleHealthPool> _hudCastleHealthPool;
    engine::WeakRef<HUDUnitsGroupPool> _hudUnitsGroupPool;
    engine::Tracked<Events::IEventBus> _eventBus;
    ColorScheme* _colorScheme = nullptr;
    engine::WeakRef<engine::Camera> _gameCamera;
    engine::WeakRef<engine::UiCamera> _uiCamera;
};

}  // namespace Project_Valdrum
