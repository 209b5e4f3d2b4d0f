#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A 64-bit hash of a whole state, made of the hashes of its parts in a fixed order, so that two
// states that differ can say where they differ first. Values go in by their bits (FNV-1a): the
// same state gives the same hash on every run and build.
class StateHash {
  public:
    struct Part {
        std::string name;
        std::uint64_t hash;
    };

    // Starts a part; the values added after it go into it.
    void BeginPart(std::string name);
    void Add(std::uint64_t value);
    void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
    void Add(int value) { Add(static_cast<std::int64_t>(value)); }
    void Add(bool value) { Add(std::uint64_t{value}); }
    void Add(float value);
    void Add(double value);
    // The text and its length, so that "ab" + "c" is not "a" + "bc".
    void Add(std::string_view text);

    const std::vector<Part>& Parts() const { return parts_; }
    // Every part's name and hash folded together.
    std::uint64_t Value() const;

    // Sixteen lowercase hexadecimal digits.
    static std::string Hex(std::uint64_t value);
    // The value of sixteen hexadecimal digits; none for any other text.
    static std::optional<std::uint64_t> FromHex(std::string_view text);

  private:
    void Bytes(const void* data, std::size_t size);

    std::vector<Part> parts_;
};

}  // namespace engine
