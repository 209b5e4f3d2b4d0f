#pragma once

#include "engine/events/Event.h"

namespace Quillet::SmartVariables {

// Told of a change (old value, new value) before it is stored.
template <class T>
using OnChangeDelegate = engine::Event<T, T>;

}  // namespace Quillet::SmartVariables
