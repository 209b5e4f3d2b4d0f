#pragma once

#include <string>

#include "game/pools/TemplatePool.h"

namespace Project_Valdrum {

// A pool of overlay elements made from the templates of one folder. Idle instances of every
// template share one queue: each pool is asked for one template name only.
template <class ObjectType>
class HUDObjectPool : public TemplatePool<ObjectType> {
  public:
    using typename TemplatePool<ObjectType>::Idle;

    void Clear() override { PoolSupport::DestroyAll(_pool); }

  protected:
    Idle& idleOf(const std::string&) override { return _pool; }

  private:
    Idle _pool;
};

}  // namespace Project_Valdrum
