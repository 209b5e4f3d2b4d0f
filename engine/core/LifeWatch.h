#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/LifeState.h"
#include "engine/core/Object.h"

namespace engine {

// One life of an object, watched from outside: tells when it has ended, because the object was
// destroyed or went back to its pool. A watch of no object never ends.
class LifeWatch {
  public:
    LifeWatch() = default;
    explicit LifeWatch(const Object* object) {
        if (object) {
            life_ = object->Life();
            generation_ = life_->generation;
        }
    }

    bool Ended() const { return life_ && (!life_->alive || life_->generation != generation_); }

    // The same life of the same object, whether or not it has ended.
    bool operator==(const LifeWatch& other) const {
        return life_ == other.life_ && generation_ == other.generation_;
    }

  private:
    std::shared_ptr<LifeState> life_;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
