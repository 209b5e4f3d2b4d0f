#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The platform's random source: one generator for the whole run, seedable (--seed) so that a
// run can be replayed. The mapping from raw numbers to ranges is our own, so a seed gives the
// same game on every standard library.
class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed), seed_(seed) {}

    void Seed(std::uint32_t seed) {
        engine_.seed(seed);
        seed_ = seed;
        draws_ = 0;
    }
    // Where the generator stands, all of it: the seed and the numbers drawn since.
    std::uint32_t SeedValue() const { return seed_; }
    std::uint64_t Draws() const { return draws_; }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        const std::uint64_t span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
    }
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform float in [0, 1].
    float Value() { return static_cast<float>(Next() & 0xFFFFFF) / static_cast<float>(0xFFFFFF); }

    std::uint32_t Next() {
        ++draws_;
        return static_cast<std::uint32_t>(engine_());
    }

  private:
    std::mt19937 engine_;
    std::uint32_t seed_;
    std::uint64_t draws_ = 0;
};

}  // namespace engine
