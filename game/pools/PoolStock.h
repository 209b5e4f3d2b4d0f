#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/scene/GameObject.h"
#include "game/pools/PoolSupport.h"

namespace Project_Valdrum {

// Instances of one template made ahead, before the battle needs them. They wait under an
// inactive object of the pool, so none of their hooks has run; one taken starts its life
// where it is put as a new copy of the template would: the same hooks, in the same order, at
// the same moment.
template <class ObjectType>
class PoolStock {
  public:
    std::size_t Size() const { return items_.size(); }

    // Makes copies of the original under the pool's object until `count` wait here.
    void Fill(const ObjectType& original, engine::GameObject& pool, std::size_t count) {
        if (items_.size() >= count) {
            return;
        }
        if (!holder_.Get()) {
            holder_.Reset(pool.CreateChild("Stock"));
            holder_.Get()->SetActive(false);
        }
        items_.reserve(count);
        while (items_.size() < count) {
            items_.emplace_back(PoolSupport::MakeInstance(original, *holder_.Get()));
        }
    }

    // A waiting copy, now a child of parent with the template's own local place; none when
    // none is left.
    ObjectType* Take(engine::GameObject& parent) {
        while (!items_.empty()) {
            ObjectType* instance = items_.back().Get();
            items_.pop_back();
            if (instance) {
                instance->gameObject().SetParent(&parent, false);
                return instance;
            }
        }
        return nullptr;
    }

    // Destroys the waiting copies.
    void Clear() {
        for (const engine::WeakRef<ObjectType>& item : items_) {
            if (ObjectType* instance = item.Get()) {
                instance->gameObject().GetScene()->Destroy(&instance->gameObject());
            }
        }
        items_.clear();
    }

  private:
    engine::WeakRef<engine::GameObject> holder_;
    std::vector<engine::WeakRef<ObjectType>> items_;
};

}  // namespace Project_Valdrum
