#pragma once

#include <memory>

#include "engine/core/LifeState.h"

namespace engine {

// Base of everything that can be a sender of a notification or the target of a weak reference.
class Object {
  public:
    Object() : life_(std::make_shared<LifeState>()) {}
    virtual ~Object() { life_->alive = false; }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeState>& Life() const { return life_; }

    // Ends the current life: weak references taken before now read as gone.
    // Pools call this (through GameObject) when an instance goes back to the pool.
    void EndLife() { ++life_->generation; }

  private:
    std::shared_ptr<LifeState> life_;
};

}  // namespace engine
