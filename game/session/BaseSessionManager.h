#pragma once

#include <memory>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/contracts/IPlayer.h"
#include "game/contracts/ISessionManager.h"
#include "game/contracts/OwnerTypes.h"

namespace engine {
class Container;
}

namespace Project_Valdrum {

class IPlayerFactory;
class ITimeManager;
class IUnitType;
class Location;
class LocationsDataBase;
class UnitsDataBase;

// The life of a session: players and the next location in, the human's unit choice, the end
// (a ruined castle, a surrender, 300 s of battle) and the clearing away. Which players take
// part is up to the kind of session manager.
class BaseSessionManager : public engine::Component, public ISessionManager {
  public:
    static constexpr float SESSION_TIME_OUT = 300.0f;
    static constexpr const char* LOCATIONS_FOLDER = "Prefabs/Locations";

    const std::vector<IPlayer*>& Players() const override { return _players; }
    // None once the location of a cleared session is gone.
    AbstractLocation* CurrentLocation() const override { return _currentLocation.Get(); }
    // Index of the current location template in the folder's order.
    int CurrentLocationIndex() const { return _locIndex; }
    engine::Event<engine::Object*>& OnSessionStart() override { return _onSessionStart; }
    engine::Event<engine::Object*, IPlayer*>& OnSessionEnd() override { return _onSessionEnd; }
    engine::Event<engine::Object*, IUnitType*>& OnPlayerSelectUnit() override {
        return _onPlayerSelectUnit;
    }

    // `locations` is not read: the templates come from the folder.
    virtual void Construct(ITimeManager* timeManager, UnitsDataBase* unitsDataBase,
                           IPlayerFactory* playerFactory, LocationsDataBase* locations);
    void StartSession() override;
    void EndSession(IPlayer* winner) override;
    void ClearSession() override;
    void SetHumanPlayerUnit(IUnitType* unit) override;

    void Inject(engine::Container& container) override;
    void Start() override;
    void Update(float dt) override;

  protected:
    using PlayerList = std::vector<std::unique_ptr<IPlayer>>;

    virtual PlayerList CreatePlayers() = 0;
    virtual AbstractLocation* CreateLocation();
    virtual void SetControlPoints();
    virtual void HandleTick(engine::Object* sender, float secondsFromStart);
    virtual void HandleRuin(engine::Object* sender);
    // Who takes the points authored for a side when the session starts: the first player of
    // that type.
    virtual IPlayer* ownerOfSide(OwnerTypes side) const;

    ITimeManager* timeManager() const { return _timeManager; }
    UnitsDataBase* unitsDataBase() const { return _unitsDataBase; }
    IPlayerFactory* playerFactory() const { return _playerFactory; }

    // The unit types a computer player may play: every one but PEASANT, in table order.
    std::vector<IUnitType*> aiUnitCandidates() const;
    // A uniformly random one of them; none to choose from is an out-of-range error.
    static IUnitType* randomAiUnit(const std::vector<IUnitType*>& candidates);

  private:
    // Writing an index that is not below the number of templates stores 0.
    void setCurrentLocationIndex(int index);
    IPlayer* firstPlayerOfType(OwnerTypes type) const;
    // The players of the session are cleared and kept until its location, destroyed at the
    // end of the frame, is gone.
    void retireSession();

    std::vector<IPlayer*> _players;
    PlayerList _ownedPlayers;
    // Players of a cleared session live on until its location, which still names them as
    // owners, is gone at the end of the frame.
    PlayerList _clearedPlayers;
    std::vector<engine::WeakRef<AbstractLocation>> _retiredLocations;
    engine::WeakRef<AbstractLocation> _currentLocation;
    int _locIndex = 0;
    engine::Event<engine::Object*> _onSessionStart;
    engine::Event<engine::Object*, IPlayer*> _onSessionEnd;
    engine::Event<engine::Object*, IUnitType*> _onPlayerSelectUnit;
    ITimeManager* _timeManager = nullptr;
    UnitsDataBase* _unitsDataBase = nullptr;
    engine::Container* _sceneContainer = nullptr;
    std::vector<Location*> _locationTemplates;
    IPlayerFactory* _playerFactory = nullptr;
};

}  // namespace Project_Valdrum
