/*
 * Stores a set of layers as a 32-bit mask that can be tested, joined and compared in constant
 * expressions.
 */
#pragma once

#include <cstdint>

namespace engine {

// A set of the 32 object layers, one bit per layer.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    // Of(3) gives 8; the range check keeps the shift defined, and an index outside 0..31 gives the
    // empty set.
    static constexpr LayerMask Of(int layer) {
        return (layer >= 0 && layer < 32) ? LayerMask{1u << layer} : LayerMask{};
    }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0;
    }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask{bits | other.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
