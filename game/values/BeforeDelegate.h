#pragma once

#include <utility>

#include "engine/events/HandlerList.h"

namespace Quillet::SmartVariables {

// The multicast callback that may replace a value about to be stored: handlers take the old and
// the new value and return the value to store; they run in the order added and the last one's
// result counts. Otherwise it behaves like engine::Event, on the same kind of handler list.
template <class T>
class BeforeDelegate : public engine::HandlerList<T(T, T)> {
  public:
    // Runs every handler with the same two values; the result of the last one counts. With no
    // handler the new value stands.
    T Invoke(const T& oldValue, const T& newValue) const {
        T result = newValue;
        this->CallEach([&result](T r) { result = std::move(r); }, oldValue, newValue);
        return result;
    }
    T operator()(const T& oldValue, const T& newValue) const { return Invoke(oldValue, newValue); }
};

}  // namespace Quillet::SmartVariables
