#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/di/TypeName.h"
#include "engine/errors/ArgumentNullException.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "game/core/PoolSupport.h"

namespace Project_Valdrum {

class ProjectilesFactory;

// A pool of projectiles made from the templates of one folder; new instances come from the
// projectile factory. Idle instances share one queue: the pool is asked for one name only.
template <class ObjectType, class Factory = ProjectilesFactory>
class ProjectilePool : public engine::Component {
  public:
    using ReferenceMap = PoolSupport::ReferenceMap<ObjectType>;

    ProjectilePool() : factory(std::make_unique<Factory>()) {}

    // Destroys the idle instances.
    virtual void Clear() { PoolSupport::DestroyAll(_pool); }

    // An active instance: the oldest idle one, or a new one of the named template.
    virtual ObjectType* Obtain(std::string_view objectName) {
        const std::string& name = PoolSupport::TemplateName(objectName, _name);
        if (!_referenceMap.contains(name)) {
            throw PoolSupport::NotSupported(name, engine::TypeName<ObjectType>());
        }
        ObjectType* instance = PoolSupport::TakeOldest(_pool);
        if (!instance) {
            instance = InstantiateProjectile(name);
        }
        instance->gameObject().SetActive(true);
        return instance;
    }

    // Deactivates the instance and keeps it; it stays where it is in the scene.
    virtual void Release(ObjectType* obj) {
        if (!obj) {
            throw engine::ArgumentNullException("obj");
        }
        const std::string& name = PoolSupport::TemplateName(obj->gameObject().Name(), _name);
        if (!_referenceMap.contains(name)) {
            throw PoolSupport::NotSupported(name, engine::TypeName<ObjectType>());
        }
        PoolSupport::Park(*obj, _pool);
    }

  protected:
    virtual ReferenceMap CreateReferenceMap() = 0;
    // A new instance of the named template (the name is one of the map's).
    virtual ObjectType* InstantiateProjectile(const std::string& name) = 0;

    // The templates are loaded when the pool is created.
    void Awake() override { _referenceMap = CreateReferenceMap(); }

    void loadFromFolder(const std::string& resourcesFolder, ReferenceMap& map) {
        PoolSupport::LoadTemplates(this->runtime().template Service<engine::Resources>(),
                                   resourcesFolder, map, PoolSupport::HEALTH_BAR_DUPLICATE);
    }

    const ReferenceMap& referenceMap() const { return _referenceMap; }

    std::unique_ptr<Factory> factory;

  private:
    PoolSupport::Idle<ObjectType> _pool;
    ReferenceMap _referenceMap;
    std::string _name;
};

}  // namespace Project_Valdrum
