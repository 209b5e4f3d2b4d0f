#pragma once

#include <string>

#include "engine/core/ArgumentNullException.h"

namespace valdrum_test {

// The parameter named by the argument-null error that `call` throws; "nothing" when it throws
// none. Any other error goes on to the test.
template <class Call>
std::string NamedParameter(Call&& call) {
    try {
        call();
    } catch (const engine::ArgumentNullException& e) {
        return e.ParamName();
    }
    return "nothing";
}

}  // namespace valdrum_test
