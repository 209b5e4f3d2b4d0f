#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// A string literal usable as a template argument: the id of an injection point names its
// binding in the parameter's type, engine::Id<"ID_GAME_CAMERA", Camera>.
template <std::size_t N>
struct FixedString {
    char chars[N]{};

    constexpr FixedString(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            chars[i] = text[i];
        }
    }

    constexpr std::string_view View() const { return {chars, N - 1}; }
    constexpr operator std::string_view() const { return View(); }
};

}  // namespace engine
