/*
 * Defines the two states of game time and the names that ToString and Parse use for them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/contracts/EnumNames.h"

namespace Project_Valdrum {

// Whether game time runs.
enum class GameStates : std::int32_t {
    Pause = 0,
    InProgress = 1,
};

template <>
struct EnumNames<GameStates> {
    static constexpr std::string_view type = "GameStates";
    // Order matters: InProgress = 1 is named by values[1].
    static constexpr std::array<std::string_view, 2> values{"Pause", "InProgress"};
};

}  // namespace Project_Valdrum
