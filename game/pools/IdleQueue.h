#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Project_Valdrum {

// A first-in first-out queue on a ring of slots: once it has grown to its working size, pushing
// and popping allocate nothing (a deque would keep allocating as it moves along).
template <class T>
class IdleQueue {
  public:
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }

    void Push(T value) {
        if (count_ == slots_.size()) {
            grow();
        }
        slots_[(head_ + count_) % slots_.size()] = std::move(value);
        ++count_;
    }
    // The oldest element; the queue must not be empty.
    T Pop() {
        T value = std::move(slots_[head_]);
        slots_[head_] = T{};
        head_ = (head_ + 1) % slots_.size();
        --count_;
        return value;
    }
    // Element i from the oldest.
    const T& operator[](std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    void Clear() {
        for (T& slot : slots_) {
            slot = T{};
        }
        head_ = 0;
        count_ = 0;
    }

  private:
    void grow() {
        std::vector<T> bigger(slots_.empty() ? 8 : slots_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) {
            bigger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        }
        slots_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace Project_Valdrum
