#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/LifeState.h"

namespace engine {

// A reference that can tell "gone": the object was destroyed, or went back to its pool since
// the reference was taken. Never dangles. T must derive from engine::Object.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) { Reset(object); }

    void Reset(T* object = nullptr) {
        ptr_ = object;
        if (object) {
            life_ = object->Life();
            generation_ = life_->generation;
        } else {
            life_.reset();
            generation_ = 0;
        }
    }

    T* Get() const {
        return (ptr_ && life_->alive && life_->generation == generation_) ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsGone() const { return Get() == nullptr; }

    // Same target and same life, whether or not it is still there.
    bool operator==(const WeakRef& other) const {
        return ptr_ == other.ptr_ && generation_ == other.generation_;
    }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeState> life_;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
