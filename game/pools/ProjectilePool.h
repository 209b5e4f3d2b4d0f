#pragma once

#include <memory>
#include <string>

#include "game/pools/TemplatePool.h"

namespace Project_Valdrum {

class ProjectilesFactory;

// A pool of projectiles made from the templates of one folder; new instances come from the
// projectile factory. Idle instances share one queue: the pool is asked for one name only.
template <class ObjectType, class Factory = ProjectilesFactory>
class ProjectilePool : public TemplatePool<ObjectType> {
  public:
    using typename TemplatePool<ObjectType>::Idle;

    ProjectilePool() : factory(std::make_unique<Factory>()) {}

    void Clear() override { PoolSupport::DestroyAll(_pool); }

  protected:
    // A new instance of the named template (the name is one of the map's).
    virtual ObjectType* InstantiateProjectile(const std::string& name) = 0;

    Idle& idleOf(const std::string&) override { return _pool; }
    ObjectType* instantiate(const std::string& name, const ObjectType&) override {
        return InstantiateProjectile(name);
    }

    std::unique_ptr<Factory> factory;

  private:
    Idle _pool;
};

}  // namespace Project_Valdrum
