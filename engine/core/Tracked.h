#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/LifeWatch.h"
#include "engine/core/Object.h"

namespace engine {

// A collaborator known by its contract that may go away before its holder: a manager of a
// scene that is unloaded, a pooled effect, a controller on its own object. When the instance
// behind the contract is an engine Object, the reference reads "gone" once that object is
// destroyed or pooled; an instance that is no Object (a plain class that outlives its users by
// design) is held as it is.
template <class T>
class Tracked {
  public:
    Tracked() = default;
    Tracked(std::nullptr_t) {}
    explicit Tracked(T* target) { Reset(target); }
    // A target whose life is that of `owner`, for when the caller knows the object behind it
    // and the contract alone cannot tell (an untyped pointer).
    Tracked(T* target, const Object* owner) : ptr_(target), life_(target ? owner : nullptr) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        const Object* object = nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            object = dynamic_cast<const Object*>(target);
        }
        life_ = LifeWatch(object);
    }

    T* Get() const { return ptr_ && !life_.Ended() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsGone() const { return Get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    LifeWatch life_;
};

}  // namespace engine
