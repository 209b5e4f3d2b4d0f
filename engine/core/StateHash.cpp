/*
 * Hashes a state in two levels: added values are reduced to bytes and mixed into the latest part,
 * and Value then folds the part names and hashes together in order. Hex and FromHex turn such a
 * hash into fixed-width text and back.
 */
#include "engine/core/StateHash.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::uint64_t kOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kPrime = 0x100000001b3ull;

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * kPrime;
    }
    return hash;
}

}  // namespace

void StateHash::BeginPart(std::string name) {
    // Each part starts from the same offset, so a difference in one part does not spread to the
    // hashes of later ones.
    parts_.push_back({std::move(name), kOffset});
}

void StateHash::Bytes(const void* data, std::size_t size) {
    if (parts_.empty()) {
        BeginPart("");
    }
    parts_.back().hash = Mix(parts_.back().hash, data, size);
}

void StateHash::Add(std::uint64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first by shifting, so the result does not depend on the machine's byte
        // order.
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    Bytes(bytes, sizeof bytes);
}

void StateHash::Add(float value) {
    std::uint32_t bits = 0;
    // Takes the exact bits, so 0.0f and -0.0f hash differently.
    std::memcpy(&bits, &value, sizeof bits);
    Add(std::uint64_t{bits});
}

void StateHash::Add(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Add(bits);
}

void StateHash::Add(std::string_view text) {
    Add(static_cast<std::uint64_t>(text.size()));
    Bytes(text.data(), text.size());
}

std::uint64_t StateHash::Value() const {
    std::uint64_t hash = kOffset;
    for (const Part& part : parts_) {
        // The extra byte is the string's terminating zero, which marks where the name ends.
        hash = Mix(hash, part.name.data(), part.name.size() + 1);
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<unsigned char>(part.hash >> (8 * i));
        }
        hash = Mix(hash, bytes, sizeof bytes);
    }
    return hash;
}

std::string StateHash::Hex(std::uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) {
        text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    }
    return text;
}

std::optional<std::uint64_t> StateHash::FromHex(std::string_view text) {
    // Sixteen digits of four bits fill the 64 exactly, so the shift below loses nothing. Uppercase
    // is refused; Hex writes 255 as "00000000000000ff".
    if (text.size() != 16) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

}  // namespace engine
