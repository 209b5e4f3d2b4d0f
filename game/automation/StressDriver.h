#pragma once

#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Project_Valdrum {

class AbstractControlPoint;
class AbstractLocation;
class ISessionManager;
class IUnitGroupsFactory;
class UnitsGroup;
class UnitsPool;

// Plays both sides of the stress battle: every village sends a group to each village of the
// other side it has a road to, one group after the other, for as long as fewer than `_marching`
// units are on the roads, so that both sides' columns keep crossing and fighting in the
// middle. A village never runs dry or falls: its garrison is topped up to `_garrisonFloor`
// every frame. When a location comes in, the units pool grows ahead to what can march at once.
//
// Authored fields: "_marching" (5000), "_groupSize" (60), "_garrisonFloor" (200).
class StressDriver : public engine::Component {
  public:
    // The units marching now, in the groups this driver sent.
    int Marching() const;

    void Inject(engine::Container& container) override;
    void Construct(ISessionManager* sessionManager, IUnitGroupsFactory* groupsFactory,
                   UnitsPool* unitsPool);
    void Update(float dt) override;

    static void Describe(engine::TypeBuilder<StressDriver>& b);

  private:
    // A road the driver sends along, from `from` to `to`, and when its next group may leave.
    struct Lane {
        AbstractControlPoint* from = nullptr;
        AbstractControlPoint* to = nullptr;
        float wait = 0.0f;
    };

    void TakeLocation(AbstractLocation* location);
    // Sends a group along the lane; false when the lane does not cross the front now.
    bool Send(Lane& lane);

    ISessionManager* _sessionManager = nullptr;
    IUnitGroupsFactory* _groupsFactory = nullptr;
    UnitsPool* _unitsPool = nullptr;
    int _marching = 5000;
    int _groupSize = 60;
    int _garrisonFloor = 200;
    engine::WeakRef<AbstractLocation> _location;
    std::vector<Lane> _lanes;
    std::vector<AbstractControlPoint*> _villages;
    std::vector<engine::WeakRef<UnitsGroup>> _groups;
};

}  // namespace Project_Valdrum
