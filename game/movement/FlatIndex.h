#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Project_Valdrum {

// A map from 64-bit keys to 32-bit values in one flat table (open addressing, linear probing,
// removal by shifting the run back, so no tombstones pile up). Once it has grown to its working
// size, adding and removing allocate nothing, which the frame's fight bookkeeping relies on.
// Key ~0 is reserved.
class FlatIndex {
  public:
    static constexpr std::uint64_t EMPTY = ~std::uint64_t{0};
    static constexpr std::uint32_t NONE = ~std::uint32_t{0};

    std::size_t Size() const { return count_; }

    // The value of key, or NONE.
    std::uint32_t Find(std::uint64_t key) const {
        if (count_ == 0) {
            return NONE;
        }
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            if (keys_[i] == key) {
                return values_[i];
            }
            if (keys_[i] == EMPTY) {
                return NONE;
            }
        }
    }
    bool Contains(std::uint64_t key) const { return Find(key) != NONE; }

    // Adds or replaces.
    void Set(std::uint64_t key, std::uint32_t value) {
        if ((count_ + 1) * 4 > keys_.size() * 3) {
            grow();
        }
        std::size_t i = home(key);
        while (keys_[i] != EMPTY && keys_[i] != key) {
            i = (i + 1) & mask_;
        }
        if (keys_[i] == EMPTY) {
            keys_[i] = key;
            ++count_;
        }
        values_[i] = value;
    }

    void Erase(std::uint64_t key) {
        if (count_ == 0) {
            return;
        }
        std::size_t i = home(key);
        while (keys_[i] != key) {
            if (keys_[i] == EMPTY) {
                return;
            }
            i = (i + 1) & mask_;
        }
        // Shift the rest of the run back over the hole, where that keeps each key reachable.
        for (std::size_t j = (i + 1) & mask_; keys_[j] != EMPTY; j = (j + 1) & mask_) {
            const std::size_t want = home(keys_[j]);
            if (((j - want) & mask_) >= ((j - i) & mask_)) {
                keys_[i] = keys_[j];
                values_[i] = values_[j];
                i = j;
            }
        }
        keys_[i] = EMPTY;
        --count_;
    }

    // Room for this many keys, so that adding them later allocates nothing.
    void Reserve(std::size_t count) {
        while (count * 4 > keys_.size() * 3) {
            grow();
        }
    }

    // Empties the table and keeps its size.
    void Clear() {
        if (count_ != 0) {
            keys_.assign(keys_.size(), EMPTY);
            count_ = 0;
        }
    }

  private:
    std::size_t home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }

    void grow() {
        std::vector<std::uint64_t> oldKeys;
        std::vector<std::uint32_t> oldValues;
        oldKeys.swap(keys_);
        oldValues.swap(values_);
        const std::size_t size = oldKeys.empty() ? 64 : oldKeys.size() * 2;
        keys_.assign(size, EMPTY);
        values_.assign(size, 0);
        mask_ = size - 1;
        shift_ = 64;
        for (std::size_t s = size; s > 1; s >>= 1) {
            --shift_;
        }
        count_ = 0;
        for (std::size_t i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys[i] != EMPTY) {
                Set(oldKeys[i], oldValues[i]);
            }
        }
    }

    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> values_;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
    std::size_t count_ = 0;
};

}  // namespace Project_Valdrum
