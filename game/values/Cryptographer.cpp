/*
 * Supplies the two default keys, the XOR step shared by scrambling and unscrambling, and the error
 * for text of the wrong form.
 */
#include "game/values/Cryptographer.h"

#include "engine/core/FormatException.h"
#include "engine/platform/Guid.h"

namespace Quillet::Security {

// Key is a span that owns nothing, so the array must be static to outlive the call.
Cryptographer::Key Cryptographer::EncryptKey() {
    static constexpr std::array<std::uint8_t, 8> key{0x5C, 0x2E, 0xA7, 0x13,
                                                     0xF0, 0x69, 0x3B, 0xD4};
    return key;
}

Cryptographer::Key Cryptographer::EncodeKey() {
    static const std::array<std::uint8_t, 16> key = engine::Guid::NewGuid().Bytes();
    return key;
}

// Applying the same key twice restores the bytes. The key must not be empty, as key[0] is read for
// the first byte.
std::span<char> Cryptographer::Encode(std::span<char> bytes, Key key) {
    std::size_t k = 0;
    for (char& byte : bytes) {
        byte = static_cast<char>(static_cast<std::uint8_t>(byte) ^ key[k]);
        k = k + 1 == key.size() ? 0 : k + 1;
    }
    return bytes;
}

void Cryptographer::throwNotOf(std::string_view text, std::string_view kind) {
    throw engine::FormatException("The scrambled text '" + std::string(text) + "' does not hold " +
                                  std::string(kind));
}

}  // namespace Quillet::Security
