#pragma once

#include <cstddef>

#include "engine/core/LifeWatch.h"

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
        life_ = LifeWatch(object);
    }

    T* Get() const { return ptr_ && !life_.Ended() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsGone() const { return Get() == nullptr; }

    // Same target and same life, whether or not it is still there.
    bool operator==(const WeakRef& other) const {
        return ptr_ == other.ptr_ && life_ == other.life_;
    }

  private:
    T* ptr_ = nullptr;
    LifeWatch life_;
};

}  // namespace engine
