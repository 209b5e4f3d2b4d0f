#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/pools/PoolSupport.h"

namespace engine {
class Container;
class Transform;
}  // namespace engine

namespace Project_Valdrum {

class UnitInGroup;
class UnitsViewsDatabase;

// The marching units of every playable unit type, kept for reuse: one queue of idle units per
// unit type, keyed by the type's NameKey. Idle units wait under the pool's object.
class UnitsPool : public engine::Component {
  public:
    void Inject(engine::Container& c) override;
    // Takes the template of every unit view but the peasants'. Argument-null error
    // "unitsViewDataBase"; two views of one name key are a DuplicateKeyException.
    void Construct(UnitsViewsDatabase* unitsViewDataBase);

    // Obtain(objectName, none).
    virtual UnitInGroup* Obtain(std::string_view objectName);
    // Parks the unit under the pool, inactive; whoever still holds it sees it gone.
    virtual void Release(UnitInGroup* obj);
    // Destroys the idle units.
    virtual void Clear();
    // An active unit of that type: the oldest idle one (left under the pool), or a new one
    // made under parent (none: under the pool).
    UnitInGroup* Obtain(std::string_view nameKey, engine::Transform* parent);

  private:
    PoolSupport::ReferenceMap<UnitInGroup> _referenceMap;
    std::map<std::string, PoolSupport::Idle<UnitInGroup>, std::less<>> pools;
    UnitsViewsDatabase* _unitsViewDataBase = nullptr;
};

}  // namespace Project_Valdrum
