#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ArgumentException.h"
#include "engine/core/FormatException.h"

namespace Project_Valdrum {

// The value names of an enumeration, as data files and state dumps write them. Next to its
// declaration each game enumeration fills one in with `type` (its own name) and `values`
// (the name of value i at index i; the values run 0, 1, 2, ...).
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::type;
    EnumNames<E>::values;
};

// "Human", "ROAD"...; a value outside the enumeration is a programming error.
template <NamedEnum E>
std::string_view ToString(E value) {
    const auto& names = EnumNames<E>::values;
    const auto index = static_cast<std::underlying_type_t<E>>(value);
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
        throw engine::ArgumentException(std::to_string(index) + " is not a value of " +
                                        std::string(EnumNames<E>::type));
    }
    return names[static_cast<std::size_t>(index)];
}

// Exact, case-sensitive match of a value name; nothing for any other text.
template <NamedEnum E>
std::optional<E> TryParse(std::string_view text) {
    const auto& names = EnumNames<E>::values;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

// The names a value may take, "Human, AI, Neutral", for error messages.
template <NamedEnum E>
std::string ExpectedNames() {
    std::string out;
    for (std::string_view name : EnumNames<E>::values) {
        if (!out.empty()) {
            out += ", ";
        }
        out += name;
    }
    return out;
}

// Like TryParse, but text that names no value is a FormatException saying what was expected.
template <NamedEnum E>
E Parse(std::string_view text) {
    if (auto value = TryParse<E>(text)) {
        return *value;
    }
    throw engine::FormatException("\"" + std::string(text) + "\" is not a value of " +
                                  std::string(EnumNames<E>::type) + " (expected one of " +
                                  ExpectedNames<E>() + ")");
}

}  // namespace Project_Valdrum
