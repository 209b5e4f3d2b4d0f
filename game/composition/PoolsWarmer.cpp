/*
 * Grows two pools ahead of need, at different moments. Start sizes the unit pool once and
 * subscribes to the session manager; each session start then counts the towers of the current
 * location and sizes the shot pool to match. Construct must run before Start, which uses the
 * stored pointers.
 */
#include "game/composition/PoolsWarmer.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Require.h"
#include "engine/di/Container.h"
#include "game/contracts/AbstractLocation.h"
#include "game/contracts/ISessionManager.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerProjectilePool.h"
#include "game/movement/UnitsPool.h"

namespace Project_Valdrum {

void PoolsWarmer::Inject(engine::Container& container) {
    container.Call(*this, &PoolsWarmer::Construct);
}

void PoolsWarmer::Construct(ISessionManager* sessionManager, UnitsPool* unitsPool,
                            TowerProjectilePool* projectilesPool) {
    _sessionManager = engine::Require(sessionManager, "sessionManager");
    _unitsPool = engine::Require(unitsPool, "unitsPool");
    _projectilesPool = engine::Require(projectilesPool, "projectilesPool");
}

void PoolsWarmer::Start() {
    _unitsPool->GrowEachTo(UNITS_PER_TYPE);
    _sessionManager->OnSessionStart().Add(this, &PoolsWarmer::HandleSessionStart);
}

void PoolsWarmer::HandleSessionStart(engine::Object*) {
    AbstractLocation* location = _sessionManager->CurrentLocation();
    // Without a location there are no towers to count, so the shot pool is left as it is.
    if (!location) {
        return;
    }
    const auto& points = location->ControlPoints();
    const auto towers = std::count_if(points.begin(), points.end(), [](auto* point) {
        // The list mixes kinds of control point, so the cast picks out the towers.
        return dynamic_cast<const Tower*>(point) != nullptr;
    });
    // Three towers ask for 3 * SHOTS_IN_FLIGHT shots; no towers ask for 0.
    _projectilesPool->GrowTo(Tower::PROJECTILE_NAME,
                             static_cast<std::size_t>(towers) * Tower::SHOTS_IN_FLIGHT);
}

}  // namespace Project_Valdrum
