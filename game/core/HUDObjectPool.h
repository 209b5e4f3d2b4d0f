#pragma once

#include <string>
#include <string_view>

#include "engine/di/TypeName.h"
#include "engine/errors/ArgumentNullException.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "game/core/PoolSupport.h"

namespace Project_Valdrum {

// A pool of overlay elements made from the templates of one folder. Idle instances of every
// template share one queue: each pool is asked for one template name only.
template <class ObjectType>
class HUDObjectPool : public engine::Component {
  public:
    using ReferenceMap = PoolSupport::ReferenceMap<ObjectType>;

    // Destroys the idle instances.
    virtual void Clear() { PoolSupport::DestroyAll(_pool); }

    // An active instance: the oldest idle one, or a new one of the named template.
    virtual ObjectType* Obtain(std::string_view objectName) {
        const std::string& name = PoolSupport::TemplateName(objectName, _name);
        auto reference = _referenceMap.find(name);
        if (reference == _referenceMap.end()) {
            throw PoolSupport::NotSupported(name, engine::TypeName<ObjectType>());
        }
        ObjectType* instance = PoolSupport::TakeOldest(_pool);
        if (!instance) {
            instance = PoolSupport::MakeInstance(*reference->second, gameObject());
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

    // The templates are loaded when the pool is created.
    void Awake() override { _referenceMap = CreateReferenceMap(); }

    // What the concrete pools' loaders do with their folder.
    void loadFromFolder(const std::string& resourcesFolder, ReferenceMap& map) {
        PoolSupport::LoadTemplates(this->runtime().template Service<engine::Resources>(),
                                   resourcesFolder, map, PoolSupport::HEALTH_BAR_DUPLICATE);
    }

  private:
    PoolSupport::Idle<ObjectType> _pool;
    ReferenceMap _referenceMap;
    std::string _name;
};

}  // namespace Project_Valdrum
