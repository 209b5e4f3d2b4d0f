#pragma once

#include <memory>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "game/contracts/GameTypes.h"
#include "game/contracts/IPath.h"
#include "game/contracts/IUnitsGroup.h"

namespace Project_Valdrum {

class IPlayer;
class ISessionManager;
class IUnitType;
class IUnitsFactory;
class UnitInGroup;
class UnitsPool;

namespace Events {
class IEventBus;
}  // namespace Events

// What a player sends from one point to another: its units leave the source line by line,
// march along their copies of the path every frame, and on arrival join a friendly garrison or
// besiege a hostile point. The group's object stands at the world origin and holds the units'
// objects while they march.
class UnitsGroup : public engine::Component, public IUnitsGroup {
  public:
    // Seconds between two lines leaving.
    static constexpr double LINE_DELAY = 0.1;
    // A unit this close to its target has reached it.
    static constexpr float TARGET_REACHED = 0.15f;
    // A unit this close to its destination is there.
    static constexpr float DESTINATION_REACHED = 0.1f;
    // Nearer than this to the destination a unit drops its sideways offset.
    static constexpr float OFFSET_RANGE = 0.5f;
    // Positions closer than this (squared) are the same.
    static constexpr float SAME_POSITION = 1e-10f;

    virtual IPlayer* Owner() const { return _owner; }
    virtual IUnitType* Unit() const { return _unit; }
    virtual int UnitsCount() const { return static_cast<int>(_units.size()); }
    // None once the group went inactive.
    virtual IPath* Path() const { return _path.get(); }
    // Raised when the group goes inactive.
    virtual engine::Event<engine::Object*>& OnHide() { return _onHide; }
    // Raised with the new count after a unit left the group.
    virtual engine::Event<engine::Object*, int>& OnChangeCount() { return _onChangeCount; }
    // Takes everything and starts leaving: the first line is out when this returns.
    // Argument-null errors, in this order: "owner", "unit", "unitsPool", "unitsFactory",
    // "battleEventsBus", "sessionManager", "path".
    virtual void Construct(IPlayer* owner, IUnitType* unit, std::unique_ptr<IPath> path, int count,
                           UnitsPool* unitsPool, IUnitsFactory* unitsFactory,
                           Events::IEventBus* battleEventsBus, ISessionManager* sessionManager);

    // The marching units in the order they left. A unit in this list is a child of the group's
    // object and lives at least as long as it stays here.
    const std::vector<UnitInGroup*>& Units() const { return _units; }
    // Raised after a unit joined a friendly garrison.
    engine::Event<engine::Object*, UnitInGroup*>& OnSettle() { return _onSettle; }
    // Raised after each siege step of one unit.
    engine::Event<engine::Object*>& OnSiege() { return _onSiege; }
    // Raised when the group's object is destroyed.
    engine::Event<engine::Object*>& OnGroupDestroy() { return _onGroupDestroy; }

    // A unit of the group went inactive: the next frame drops the inactive ones from Units.
    void NoteUnitInactive();
    // Handler of each unit's OnDead: the unit leaves the group.
    void HandleUnitDead(engine::Object* sender, UnitInGroup* unit);

  protected:
    // The march.
    void Update(float dt) override;
    // Going inactive: no more leaving or marching, the units left go with the object.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Routine LeaveControlPoint(int count);
    [[gnu::always_inline]] inline void MoveUnit(UnitInGroup& u, float step);
    // The unit stands at its target: on along the road, into the garrison, or at the walls.
    [[gnu::noinline]] void ReachTarget(UnitInGroup& u, float distanceSquared);
    void SettleUnit(UnitInGroup& u);
    void Siege(UnitInGroup& u, AbstractControlPoint* c);
    void RemoveUnit(UnitInGroup& u);
    void HandleSessionEnd(engine::Object* sender, IPlayer* winner);
    // Destroys the group's object at the end of the frame; no further line leaves meanwhile.
    void destroyGroup();

    IPlayer* _owner = nullptr;
    IUnitType* _unit = nullptr;
    std::vector<UnitInGroup*> _units;
    std::unique_ptr<IPath> _path;
    // Where the path ends: control points stand still, so it is read once.
    Vec3 _destination{0.0f};
    std::size_t _index = 0;
    engine::Event<engine::Object*> _onHide;
    engine::Event<engine::Object*, UnitInGroup*> _onSettle;
    engine::Event<engine::Object*> _onSiege;
    engine::Event<engine::Object*, int> _onChangeCount;
    engine::Event<engine::Object*> _onGroupDestroy;
    engine::RoutineHandle _leaveRoutine;
    UnitsPool* _unitsPool = nullptr;
    IUnitsFactory* _unitsFactory = nullptr;
    Events::IEventBus* _battleEventsBus = nullptr;
    // The session manager is a scene component: at the end of a scene it may go first.
    engine::Tracked<ISessionManager> _sessionManager;
    bool _subscribedToSession = false;
    // Set by units as they go inactive, so that a frame without any walks Units once only.
    bool _unitWentInactive = false;
};

}  // namespace Project_Valdrum
