#pragma once

#include <limits>

#include "game/values/ScrambledValue.h"
#include "game/values/TruncateToInt.h"

namespace Quillet::SmartVariables {

// A 32-bit float kept scrambled, rounded to 7 significant digits at every write, so that sums
// of tenths stay clean. Each operator works on a copy of the left side; its result is rounded
// once, from the exact sum, product or quotient of the two floats.
class efloat : public ScrambledValue<float> {
  public:
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float MaxValue = std::numeric_limits<float>::max();
    static constexpr float MinValue = std::numeric_limits<float>::lowest();
    static constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float PositiveInfinity = std::numeric_limits<float>::infinity();

    efloat() = default;
    efloat(float value) : ScrambledValue(value) {}

    operator float() const { return Get(); }
    // Truncated toward zero.
    explicit operator int() const { return TruncateToInt(Get()); }

    friend efloat operator+(efloat left, float right) {
        left.Set(Security::TextForm::SevenDigits(static_cast<double>(left.Get()) + right));
        return left;
    }
    friend efloat operator*(efloat left, float right) {
        left.Set(Security::TextForm::SevenDigits(static_cast<double>(left.Get()) * right));
        return left;
    }
    friend efloat operator/(efloat left, float right) {
        left.Set(Security::TextForm::SevenDigits(static_cast<double>(left.Get()) / right));
        return left;
    }
};

}  // namespace Quillet::SmartVariables
