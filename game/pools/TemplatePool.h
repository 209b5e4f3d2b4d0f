#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Require.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "game/pools/PoolStock.h"
#include "game/pools/PoolSupport.h"

namespace Project_Valdrum {

// A pool of instances made from the templates of one folder, known by their names. What the
// kinds of pool differ in is where idle instances wait (one queue for all, or one per template)
// and how a new instance is made (a copy through the application's container, unless a pool
// says otherwise). A failed call leaves the pool as it was.
template <class ObjectType>
class TemplatePool : public engine::Component {
  public:
    using ReferenceMap = PoolSupport::ReferenceMap<ObjectType>;
    using Idle = PoolSupport::Idle<ObjectType>;

    // Destroys the idle instances.
    virtual void Clear() = 0;

    // An active instance: the oldest idle one, or a new one of the named template.
    virtual ObjectType* Obtain(std::string_view objectName) {
        const std::string& name = PoolSupport::TemplateName(objectName, _name);
        const auto reference = _referenceMap.find(name);
        if (reference == _referenceMap.end()) {
            throw PoolSupport::NotSupported(name, engine::TypeName<ObjectType>());
        }
        ObjectType* instance = PoolSupport::TakeOldest(idleOf(name));
        if (!instance) {
            const auto stock = _stocks.find(name);
            instance = stock != _stocks.end() ? stock->second.Take(gameObject()) : nullptr;
        }
        if (!instance) {
            instance = instantiate(name, *reference->second);
        }
        instance->gameObject().SetActive(true);
        return instance;
    }

    // Makes instances of the named template ahead, until at least `count` wait for Obtain
    // (idle or never used), so that handing them out later makes nothing.
    void GrowTo(std::string_view objectName, std::size_t count) {
        const std::string& name = PoolSupport::TemplateName(objectName, _name);
        const auto reference = _referenceMap.find(name);
        if (reference == _referenceMap.end()) {
            throw PoolSupport::NotSupported(name, engine::TypeName<ObjectType>());
        }
        Idle& idle = idleOf(name);
        if (idle.Size() >= count) {
            return;
        }
        _stocks[name].Fill(*reference->second, gameObject(), count - idle.Size());
        // Room for all of them here, in use or idle.
        idle.Reserve(count);
        gameObject().ReserveChildren(gameObject().ChildCount() + count);
    }

    // Deactivates the instance and keeps it; it stays where it is in the scene.
    virtual void Release(ObjectType* obj) {
        engine::Require(obj, "obj");
        const std::string& name = PoolSupport::TemplateName(obj->gameObject().Name(), _name);
        if (!_referenceMap.contains(name)) {
            throw PoolSupport::NotSupported(name, engine::TypeName<ObjectType>());
        }
        PoolSupport::Park(*obj, idleOf(name));
    }

  protected:
    virtual ReferenceMap CreateReferenceMap() = 0;
    // Where the idle instances of the named template (one of the map's) wait.
    virtual Idle& idleOf(const std::string& name) = 0;
    // A new instance of the named template: a copy under the pool, made through the
    // application's container, which holds none of the battle's bindings.
    virtual ObjectType* instantiate(const std::string& /*name*/, const ObjectType& original) {
        return PoolSupport::MakeInstance(original, gameObject());
    }

    // The templates are loaded when the pool is created.
    void Awake() override { _referenceMap = CreateReferenceMap(); }

    // What the concrete pools' loaders do with their folder.
    void loadFromFolder(const std::string& resourcesFolder, ReferenceMap& map) {
        PoolSupport::LoadTemplates(this->runtime().template Service<engine::Resources>(),
                                   resourcesFolder, map, PoolSupport::HEALTH_BAR_DUPLICATE);
    }

    const ReferenceMap& referenceMap() const { return _referenceMap; }
    // Destroys the instances made ahead that still wait.
    void clearStocks() {
        for (auto& [name, stock] : _stocks) {
            stock.Clear();
        }
    }

  private:
    ReferenceMap _referenceMap;
    std::map<std::string, PoolStock<ObjectType>, std::less<>> _stocks;
    // The name being looked up, kept so that a warm pool does not allocate for it.
    std::string _name;
};

}  // namespace Project_Valdrum
