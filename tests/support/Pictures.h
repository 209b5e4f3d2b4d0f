#pragma once

#include <cstdint>
#include <cstdlib>
#include <glm/glm.hpp>

namespace valdrum_test {

inline bool SameColour(std::uint32_t p, std::uint32_t q, int tolerance) {
    for (const int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>(p >> shift & 0xFFu) - static_cast<int>(q >> shift & 0xFFu)) >
            tolerance) {
            return false;
        }
    }
    return true;
}

// Pixels of two pictures of one size whose colours (0xRRGGBB, as the backends' PixelAt gives
// them) differ by more than `tolerance` of 255 on some channel. With a `reach`, a pixel of `a`
// matches one of `b` up to that many pixels away: two rasterisers may put an edge a pixel apart
// and still draw the same picture.
template <class A, class B>
int DifferingPixels(A& a, B& b, glm::ivec2 size, int tolerance, int reach = 0) {
    int differing = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const std::uint32_t p = a.PixelAt(x, y);
            bool matched = false;
            for (int dy = -reach; dy <= reach && !matched; ++dy) {
                for (int dx = -reach; dx <= reach && !matched; ++dx) {
                    const glm::ivec2 at(x + dx, y + dy);
                    matched = at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y &&
                              SameColour(p, b.PixelAt(at.x, at.y), tolerance);
                }
            }
            differing += matched ? 0 : 1;
        }
    }
    return differing;
}

}  // namespace valdrum_test
