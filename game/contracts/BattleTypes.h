#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/contracts/EnumNames.h"

namespace Project_Valdrum {

// The kind of fight a unit type's power or health modifier is asked for.
enum class BattleTypes : std::int32_t {
    SIEGE = 0,
    ROAD = 1,
    DEFENCE = 2,
};

template <>
struct EnumNames<BattleTypes> {
    static constexpr std::string_view type = "BattleTypes";
    static constexpr std::array<std::string_view, 3> values{"SIEGE", "ROAD", "DEFENCE"};
};

}  // namespace Project_Valdrum
