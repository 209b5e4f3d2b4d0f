#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/di/TypeName.h"
#include "engine/errors/ArgumentNullException.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "game/core/PoolSupport.h"

namespace Project_Valdrum {

// A pool of ground markers made from the templates of one folder, with a queue of idle
// instances per template: asking for one template never hands out another.
template <class ObjectType>
class ProjectorObjectsPool : public engine::Component {
  public:
    using ReferenceMap = PoolSupport::ReferenceMap<ObjectType>;

    // Destroys the idle instances.
    virtual void Clear() {
        for (auto& [name, idle] : pools) {
            PoolSupport::DestroyAll(idle);
        }
    }

    // An active instance: the oldest idle one of the named template, or a new one.
    virtual ObjectType* Obtain(std::string_view objectName) {
        const std::string& name = PoolSupport::TemplateName(objectName, _name);
        auto reference = _referenceMap.find(name);
        if (reference == _referenceMap.end()) {
            throw PoolSupport::NotSupported(name, engine::TypeName<ObjectType>());
        }
        ObjectType* instance = PoolSupport::TakeOldest(pools.find(name)->second);
        if (!instance) {
            instance = PoolSupport::MakeInstance(*reference->second, gameObject());
        }
        instance->gameObject().SetActive(true);
        return instance;
    }

    // Deactivates the instance and keeps it in its template's queue.
    virtual void Release(ObjectType* obj) {
        if (!obj) {
            throw engine::ArgumentNullException("obj");
        }
        const std::string& name = PoolSupport::TemplateName(obj->gameObject().Name(), _name);
        auto idle = pools.find(name);
        if (idle == pools.end()) {
            throw PoolSupport::NotSupported(name, engine::TypeName<ObjectType>());
        }
        PoolSupport::Park(*obj, idle->second);
    }

  protected:
    virtual ReferenceMap CreateReferenceMap() = 0;

    // The templates are loaded when the pool is created, each with its own empty queue.
    void Awake() override {
        _referenceMap = CreateReferenceMap();
        for (const auto& [name, reference] : _referenceMap) {
            pools[name];
        }
    }

    void loadFromFolder(const std::string& resourcesFolder, ReferenceMap& map) {
        PoolSupport::LoadTemplates(this->runtime().template Service<engine::Resources>(),
                                   resourcesFolder, map, PoolSupport::HEALTH_BAR_DUPLICATE);
    }

  private:
    std::map<std::string, PoolSupport::Idle<ObjectType>, std::less<>> pools;
    ReferenceMap _referenceMap;
    std::string _name;
};

}  // namespace Project_Valdrum
