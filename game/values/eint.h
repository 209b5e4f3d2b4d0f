#pragma once

#include <cstdint>
#include <limits>

#include "game/values/ScrambledValue.h"

namespace Quillet::SmartVariables {

// A 32-bit integer kept scrambled. Reads as int; converts to float too (explicitly, or
// implicitly through int, so that comparisons with plain numbers stay unambiguous).
// Arithmetic wraps around like the plain type; each operator works on a copy of the left side.
class eint : public ScrambledValue<int> {
  public:
    static constexpr int MaxValue = std::numeric_limits<int>::max();
    static constexpr int MinValue = std::numeric_limits<int>::min();

    eint() = default;
    eint(int value) : ScrambledValue(value) {}

    operator int() const { return Get(); }
    explicit operator float() const { return static_cast<float>(Get()); }

    friend eint operator+(eint left, int right) {
        left.Set(static_cast<int>(unsignedOf(left.Get()) + unsignedOf(right)));
        return left;
    }
    friend eint operator-(eint left, int right) {
        left.Set(static_cast<int>(unsignedOf(left.Get()) - unsignedOf(right)));
        return left;
    }
    friend eint operator*(eint left, int right) {
        left.Set(static_cast<int>(unsignedOf(left.Get()) * unsignedOf(right)));
        return left;
    }

  private:
    // Wrap-around arithmetic is done unsigned, where it is defined.
    static std::uint32_t unsignedOf(int value) { return static_cast<std::uint32_t>(value); }
};

}  // namespace Quillet::SmartVariables
