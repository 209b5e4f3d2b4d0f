/*
 * Makes random identifiers, tests for the all-zero value and prints the lower-case hexadecimal
 * form.
 */
#include "engine/platform/Guid.h"

#include <cstdio>
#include <random>

namespace engine {

Guid Guid::NewGuid() {
    // Not the game's seeded source: identifiers must differ from run to run.
    static std::mt19937_64 source{std::random_device{}()};
    Guid g;
    // Two 64-bit draws fill the 16 bytes, lowest byte first.
    for (int i = 0; i < 16; i += 8) {
        const std::uint64_t v = source();
        for (int b = 0; b < 8; ++b) {
            g.bytes_[static_cast<std::size_t>(i + b)] = static_cast<std::uint8_t>(v >> (8 * b));
        }
    }
    // Sets the version and variant bits: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes
    // 0xBF. A new identifier is therefore never empty.
    g.bytes_[6] = static_cast<std::uint8_t>((g.bytes_[6] & 0x0F) | 0x40);
    g.bytes_[8] = static_cast<std::uint8_t>((g.bytes_[8] & 0x3F) | 0x80);
    return g;
}

bool Guid::IsEmpty() const {
    for (std::uint8_t b : bytes_) {
        if (b != 0) {
            return false;
        }
    }
    return true;
}

std::string Guid::ToString() const {
    // 32 digits, 4 dashes and the terminating null.
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes_[0],
                  bytes_[1], bytes_[2], bytes_[3], bytes_[4], bytes_[5], bytes_[6], bytes_[7],
                  bytes_[8], bytes_[9], bytes_[10], bytes_[11], bytes_[12], bytes_[13], bytes_[14],
                  bytes_[15]);
    return out;
}

}  // namespace engine
