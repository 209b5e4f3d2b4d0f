/*
 * Holds sixteen bytes as a plain value, all zero until NewGuid fills them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// A 128-bit globally unique identifier (version 4, random).
class Guid {
  public:
    Guid() = default;
    static Guid NewGuid();

    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }
    bool IsEmpty() const;
    std::string ToString() const;
    bool operator==(const Guid&) const = default;
    // Compares byte by byte from the first, which says nothing about age.
    auto operator<=>(const Guid&) const = default;

  private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
