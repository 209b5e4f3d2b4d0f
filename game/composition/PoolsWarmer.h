#pragma once

#include "engine/scene/Component.h"
#include "game/battlefield/BasePlayer.h"

namespace engine {
class Container;
class Object;
}  // namespace engine

namespace Project_Valdrum {

class ISessionManager;
class TowerProjectilePool;
class UnitsPool;

// Grows the battle's pools ahead, so that its frames make no unit and no shot: when the scene
// starts, units of every type for both sides; when a session starts, room for every shot its
// towers can have in flight. Beyond these bounds the pools make what they lack, as before.
class PoolsWarmer : public engine::Component {
  public:
    // Units of each type made ahead: a side holds at most MAX_UNITS_COUNT units, and any
    // point may send its own type, so both sides may march one type at once.
    static constexpr int UNITS_PER_TYPE = 2 * BasePlayer::MAX_UNITS_COUNT;

    void Inject(engine::Container& container) override;
    void Construct(ISessionManager* sessionManager, UnitsPool* unitsPool,
                   TowerProjectilePool* projectilesPool);
    void Start() override;

  private:
    void HandleSessionStart(engine::Object* sender);

    ISessionManager* _sessionManager = nullptr;
    UnitsPool* _unitsPool = nullptr;
    TowerProjectilePool* _projectilesPool = nullptr;
};

}  // namespace Project_Valdrum
