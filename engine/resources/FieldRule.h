#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <type_traits>

namespace engine {

// What an authored value must be for the game to play it, checked as its file is read: a file
// that breaks the rule stops the load at that field, with the rule in the message.
//
//   b.Field("_incomeTime", &UnitType::_incomeTime, engine::FieldRule<float>::Above(0.0f));
template <class V>
struct FieldRule {
    std::string expected;  // what the message says was expected: "a number above 0"
    std::function<bool(const V&)> holds;

    // Greater than `low`.
    static FieldRule Above(V low) {
        return {"a number above " + Text(low), [low](const V& v) { return v > low; }};
    }
    // From `low` to `high`, both included.
    static FieldRule Between(V low, V high) {
        const char* what = std::is_integral_v<V> ? "a whole number" : "a number";
        return {std::string(what) + " from " + Text(low) + " to " + Text(high),
                [low, high](const V& v) { return v >= low && v <= high; }};
    }

  private:
    static std::string Text(V value) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return std::string(text, end);
    }
};

}  // namespace engine
