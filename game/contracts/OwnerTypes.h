#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/contracts/EnumNames.h"

namespace Project_Valdrum {

// The kind of a player, and the side a control point starts with.
enum class OwnerTypes : std::int32_t {
    Human = 0,
    AI = 1,
    Neutral = 2,
};

template <>
struct EnumNames<OwnerTypes> {
    static constexpr std::string_view type = "OwnerTypes";
    static constexpr std::array<std::string_view, 3> values{"Human", "AI", "Neutral"};
};

}  // namespace Project_Valdrum
