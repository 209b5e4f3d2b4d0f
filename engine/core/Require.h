#pragma once

#include <string>
#include <string_view>

#include "engine/core/ArgumentNullException.h"

namespace engine {

// The check of an argument a method cannot do without: a missing one (null) is an
// ArgumentNullException naming the parameter; otherwise the argument is handed back, so that a
// method checks and keeps each argument in one line, in the order of its parameters:
//   _sessionManager = Require(sessionManager, "sessionManager");
template <class Pointer>
const Pointer& Require(const Pointer& pointer, std::string_view name) {
    if (!pointer) {
        throw ArgumentNullException(std::string(name));
    }
    return pointer;
}

}  // namespace engine
