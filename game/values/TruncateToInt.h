#pragma once

#include <cmath>
#include <limits>

namespace Quillet::SmartVariables {

// Truncates toward zero; beyond the int range it stays at the nearest end, and NaN gives 0,
// where a plain cast would be undefined.
inline int TruncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483649.0) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace Quillet::SmartVariables
