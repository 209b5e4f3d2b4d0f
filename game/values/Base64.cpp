/*
 * Converts between raw bytes and Base64 text, three bytes to four characters at a time, through a
 * 24-bit group. The span overloads do the work and return the length written; the string overloads
 * size a buffer, call them and return the result. Encoding indexes the alphabet, and decoding uses
 * a reverse table built from it at compile time.
 */
#include "game/values/Base64.h"

#include <array>
#include <cstdint>

#include "engine/core/FormatException.h"

namespace Quillet::Security {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Lies outside the digit values 0 to 63, so it cannot be mistaken for one.
constexpr std::uint8_t kNotBase64 = 0xFF;

constexpr std::array<std::uint8_t, 256> makeDigits() {
    std::array<std::uint8_t, 256> digits{};
    digits.fill(kNotBase64);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast keeps the index in 0 to 255 where char is signed.
        digits[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return digits;
}
constexpr std::array<std::uint8_t, 256> kDigits = makeDigits();

[[noreturn]] void throwNotBase64(std::string_view text) {
    throw engine::FormatException("The text '" + std::string(text) +
                                  "' is not a valid Base64 text");
}

}  // namespace

std::size_t Base64::Encode(std::string_view bytes, std::span<char> out) {
    std::size_t o = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]))
                              << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        if (left > 2) {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        // "Man" gives the group 0x4D616E and the digits 19, 22, 5, 46, so "TWFu". "M" alone gives
        // 0x4D0000, digits 19 and 16, then two pads: "TQ==".
        out[o++] = kAlphabet[(group >> 18) & 0x3F];
        out[o++] = kAlphabet[(group >> 12) & 0x3F];
        out[o++] = left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        out[o++] = left > 2 ? kAlphabet[group & 0x3F] : '=';
    }
    return o;
}

std::string Base64::Encode(std::string_view bytes) {
    std::string text(EncodedLength(bytes.size()), '\0');
    Encode(bytes, text);
    return text;
}

std::size_t Base64::Decode(std::string_view text, std::span<char> out) {
    // Empty text passes this test, skips the loop and decodes to zero bytes.
    if (text.size() % 4 != 0) {
        throwNotBase64(text);
    }
    std::size_t o = 0;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding only closes the last group: "xx==" or "xxx=".
        const std::size_t padding = !last ? 0 : text[i + 3] != '=' ? 0 : text[i + 2] != '=' ? 1 : 2;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Pad positions count as zero. An "=" elsewhere is looked up and rejected, as in
            // "TQ=A", whose last character is not a pad.
            const std::uint8_t digit = k < 4 - padding
                                           ? kDigits[static_cast<unsigned char>(text[i + k])]
                                           : std::uint8_t{0};
            if (digit == kNotBase64) {
                throwNotBase64(text);
            }
            group = (group << 6) | digit;
        }
        // "TQ==" gives 0x4D0000 and writes only 0x4D. The unused low bits are dropped, so "TR=="
        // yields the same byte.
        out[o++] = static_cast<char>(group >> 16);
        if (padding < 2) {
            out[o++] = static_cast<char>(group >> 8);
        }
        if (padding < 1) {
            out[o++] = static_cast<char>(group);
        }
    }
    return o;
}

std::string Base64::Decode(std::string_view text) {
    std::string bytes(MaxDecodedLength(text.size()), '\0');
    // Decode fills the full-size buffer first, then the string shrinks to the real count: from 3
    // to 1 for "TQ==".
    bytes.resize(Decode(text, bytes));
    return bytes;
}

}  // namespace Quillet::Security
