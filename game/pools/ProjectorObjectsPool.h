#pragma once

#include <map>
#include <string>

#include "game/pools/TemplatePool.h"

namespace Project_Valdrum {

// A pool of ground markers made from the templates of one folder, with a queue of idle
// instances per template: asking for one template never hands out another.
template <class ObjectType>
class ProjectorObjectsPool : public TemplatePool<ObjectType> {
  public:
    using typename TemplatePool<ObjectType>::Idle;

    void Clear() override {
        for (auto& [name, idle] : pools) {
            PoolSupport::DestroyAll(idle);
        }
    }

  protected:
    Idle& idleOf(const std::string& name) override { return pools.find(name)->second; }

    // The templates are loaded when the pool is created, each with its own empty queue.
    void Awake() override {
        TemplatePool<ObjectType>::Awake();
        for (const auto& [name, reference] : this->referenceMap()) {
            pools[name];
        }
    }

  private:
    std::map<std::string, Idle, std::less<>> pools;
};

}  // namespace Project_Valdrum
