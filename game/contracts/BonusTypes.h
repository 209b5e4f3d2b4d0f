#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/contracts/EnumNames.h"

namespace Project_Valdrum {

// The bonus that tells unit types apart. PEASANT is the neutral garrisons' type: never offered to a
// player and never marching.
enum class BonusTypes : std::int32_t {
    NONE = 0,
    PEASANT = 1,
    ROAD = 2,
    ATTACK = 3,
    DEFENCE = 4,
};

template <>
struct EnumNames<BonusTypes> {
    static constexpr std::string_view type = "BonusTypes";
    static constexpr std::array<std::string_view, 5> values{"NONE", "PEASANT", "ROAD", "ATTACK",
                                                            "DEFENCE"};
};

}  // namespace Project_Valdrum
