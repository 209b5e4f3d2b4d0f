#pragma once

#include "engine/events/Event.h"

namespace Quillet::SmartVariables {

// Told of a change (the new value) after it is stored.
template <class T>
using AfterDelegate = engine::Event<T>;

}  // namespace Quillet::SmartVariables
