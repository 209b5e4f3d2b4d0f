/*
 * Lets a scrambled double stand where a plain one is expected: the implicit constructor encodes
 * and the conversion operator decodes, both through ScrambledValue.
 */
#pragma once

#include <limits>

#include "game/values/ScrambledValue.h"

namespace Quillet::SmartVariables {

// A 64-bit float kept scrambled, rounded to 15 significant digits at every write.
class edouble : public ScrambledValue<double> {
  public:
    // The smallest positive subnormal, not the gap between 1 and the next double, so it is no use
    // as a rounding tolerance.
    static constexpr double Epsilon = std::numeric_limits<double>::denorm_min();
    static constexpr double MaxValue = std::numeric_limits<double>::max();
    // lowest(), because min() of a floating type is its smallest positive normal value.
    static constexpr double MinValue = std::numeric_limits<double>::lowest();
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr double NegativeInfinity = -std::numeric_limits<double>::infinity();
    static constexpr double PositiveInfinity = std::numeric_limits<double>::infinity();

    edouble() = default;
    edouble(double value) : ScrambledValue(value) {}

    operator double() const { return Get(); }
};

}  // namespace Quillet::SmartVariables
