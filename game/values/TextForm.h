#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Quillet::Security {

// The one text convention of the value library, the same on both sides and independent of the
// locale: int as decimal digits, float in the general form with at most 7 significant digits,
// double with at most 15, bool as "True" / "False".
class TextForm {
  public:
    static constexpr std::string_view TrueString = "True";
    static constexpr std::string_view FalseString = "False";
    // Room for the longest text of any number ("-1.23456789012345e-308" and the like).
    static constexpr std::size_t MaxNumberLength = 32;
    using NumberBuffer = std::span<char, MaxNumberLength>;

    // Writes the text into out and returns its length; never allocates.
    static std::size_t Write(int value, NumberBuffer out);
    static std::size_t Write(float value, NumberBuffer out);
    static std::size_t Write(double value, NumberBuffer out);
    static std::size_t Write(bool value, NumberBuffer out);

    template <class P>
    requires std::is_arithmetic_v<P>
    static std::string Of(P value) {
        char buffer[MaxNumberLength];
        return std::string(buffer, Write(value, buffer));
    }
    static std::string Of(std::string_view text) { return std::string(text); }

    // The float that the 7-digit text of a wider value reads as: a result rounded once, where
    // rounding it to a float first could move the seventh digit (8.1 + 0.1 would give 8.200001).
    // Values a float holds only as zero, a subnormal, an infinity or NaN are converted plainly.
    static float SevenDigits(double value);

    // The value of a whole text of T's form, or none. A finite number beyond the range of a
    // float type reads as its largest finite value, one below its smallest as zero.
    template <class T>
    static std::optional<T> TryParse(std::string_view text) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(text);
        } else {
            T value{};
            if (Read(text, value)) {
                return value;
            }
            return std::nullopt;
        }
    }

    // As TryParse, but text that is not of T's form raises engine::FormatException.
    template <class T>
    static T Parse(std::string_view text) {
        if (std::optional<T> value = TryParse<T>(text)) {
            return *value;
        }
        throwNotOf(text, KindName<T>());
    }

    template <class T>
    static constexpr std::string_view KindName() {
        if constexpr (std::is_same_v<T, int>) {
            return "a 32-bit integer";
        } else if constexpr (std::is_same_v<T, float>) {
            return "a 32-bit float";
        } else if constexpr (std::is_same_v<T, double>) {
            return "a 64-bit float";
        } else if constexpr (std::is_same_v<T, bool>) {
            return "True or False";
        } else {
            return "a text";
        }
    }

  private:
    static bool Read(std::string_view text, int& out);
    static bool Read(std::string_view text, float& out);
    static bool Read(std::string_view text, double& out);
    static bool Read(std::string_view text, bool& out);
    [[noreturn]] static void throwNotOf(std::string_view text, std::string_view kind);
};

}  // namespace Quillet::Security
