#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/WeakRef.h"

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

    void Reset(T* target = nullptr) {
        ptr_ = target;
        Object* object = nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            object = dynamic_cast<Object*>(target);
        }
        life_.Reset(object);
        tracked_ = object != nullptr;
    }

    T* Get() const { return ptr_ && !(tracked_ && life_.IsGone()) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsGone() const { return Get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    WeakRef<Object> life_;
    bool tracked_ = false;
};

}  // namespace engine
