#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/InvalidCastException.h"
#include "game/values/Base64.h"
#include "game/values/TextForm.h"

namespace Quillet::SmartVariables {
template <class P>
class ScrambledValue;
}

namespace Quillet::Security {

// Plain values a scrambled text can be made of.
template <class V>
concept Scramblable = std::same_as<V, int> || std::same_as<V, float> || std::same_as<V, double> ||
    std::same_as<V, bool> ||
    (!std::is_pointer_v<V> && std::convertible_to<const V&, std::string_view>);

// Scrambles values into text and back: the value's text form as UTF-8, XORed with a key that
// repeats, as Base64. This keeps numbers out of plain sight in memory; it is not encryption and
// protects no secret. A missing (empty) key means EncodeKey for Encode / Decode and EncryptKey
// for Encrypt / Decrypt.
class Cryptographer {
  public:
    using Key = std::span<const std::uint8_t>;

    // Fixed in the program.
    static Key EncryptKey();
    // The 16 bytes of a fresh GUID, made on first use: new in every run.
    static Key EncodeKey();

    // A missing value scrambles to the empty text.
    static std::string Encode(std::nullptr_t, Key = {}) { return {}; }
    template <Scramblable V>
    static std::string Encode(const V& value, Key key = {}) {
        return scramble(value, orKey(key, EncodeKey()));
    }

    // The empty text reads as the default of T (0, 0.0, false, an empty or default object).
    // Text that is not Base64, or does not decode to T's form, raises engine::FormatException;
    // T other than int, float, double, bool and std::string raises engine::InvalidCastException.
    template <class T>
    static T Decode(std::string_view value, Key key = {}) {
        return unscramble<T>(value, {}, orKey(key, EncodeKey()));
    }

    static std::string Encrypt(std::nullptr_t, Key key = {}) { return Encode(nullptr, key); }
    template <Scramblable V>
    static std::string Encrypt(const V& value, Key key = {}) {
        return scramble(value, orKey(key, EncryptKey()));
    }

    template <class T>
    static T Decrypt(std::string_view value, Key key = {}) {
        return unscramble<T>(value, {}, orKey(key, EncryptKey()));
    }

  private:
    template <class P>
    friend class SmartVariables::ScrambledValue;

    // Longest scrambled text of a number or flag.
    static constexpr std::size_t MaxNumberTextLength =
        Base64::EncodedLength(TextForm::MaxNumberLength);
    using NumberText = std::array<char, MaxNumberTextLength>;

    static Key orKey(Key key, Key fallback) { return key.empty() ? fallback : key; }

    // XORs the bytes in place with the key repeated from its first byte; returns them.
    static std::span<char> Encode(std::span<char> bytes, Key key);

    template <class V>
    static std::string scramble(const V& value, Key key) {
        if constexpr (std::is_arithmetic_v<V>) {
            NumberText text;
            return std::string(scrambleInto(value, key, text));
        } else {
            std::string bytes{std::string_view(value)};
            Encode(std::span<char>(bytes), key);
            return Base64::Encode(bytes);
        }
    }

    // The scrambled text of a number or flag, written into out without allocating.
    template <class P>
    static std::string_view scrambleInto(P value, Key key, NumberText& out) {
        char bytes[TextForm::MaxNumberLength];
        const std::size_t count = TextForm::Write(value, bytes);
        Encode(std::span<char>(bytes, count), key);
        return {out.data(), Base64::Encode(std::string_view(bytes, count), out)};
    }

    // Reads the scrambled text made of first followed by second. Numbers and flags decode
    // without allocating.
    template <class T>
    static T unscramble(std::string_view first, std::string_view second, Key key) {
        if (first.empty() && second.empty()) {
            return T{};
        }
        const std::size_t length = first.size() + second.size();
        if constexpr (std::is_arithmetic_v<T>) {
            if (length <= MaxNumberTextLength) {
                NumberText text;
                std::copy(first.begin(), first.end(), text.begin());
                std::copy(second.begin(), second.end(), text.begin() + first.size());
                char bytes[Base64::MaxDecodedLength(MaxNumberTextLength)];
                return parse<T>(std::string_view(text.data(), length), bytes, key);
            }
        }
        std::string text;
        text.reserve(length);
        text.append(first).append(second);
        std::string bytes(Base64::MaxDecodedLength(length), '\0');
        return parse<T>(text, bytes, key);
    }

    template <class T>
    static T parse(std::string_view text, std::span<char> bytes, Key key) {
        const std::span<char> plain = Encode(bytes.first(Base64::Decode(text, bytes)), key);
        const std::string_view plainText(plain.data(), plain.size());
        if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
            throw engine::InvalidCastException("The scrambled text '" + std::string(text) +
                                               "' holds a text, which is not the type asked for");
        } else {
            if (auto value = TextForm::TryParse<T>(plainText)) {
                return *value;
            }
            throwNotOf(text, TextForm::KindName<T>());
        }
    }

    [[noreturn]] static void throwNotOf(std::string_view text, std::string_view kind);
};

}  // namespace Quillet::Security
