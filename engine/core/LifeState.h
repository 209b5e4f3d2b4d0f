#pragma once

#include <cstdint>

namespace engine {

// Shared between an object and the weak references to it: tells whether the object still
// exists and which of its lives (a pooled object gets a new one each time it comes back) it is in.
struct LifeState {
    bool alive = true;
    std::uint32_t generation = 0;
};

}  // namespace engine
