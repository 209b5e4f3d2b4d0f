#pragma once

#include <cstdint>
#include <cstdlib>
#include <glm/glm.hpp>

namespace valdrum_test {

// Pixels of two pictures of one size whose colours (0xRRGGBB, as the backends' PixelAt gives
// them) differ by more than `tolerance` of 255 on some channel.
template <class A, class B>
int DifferingPixels(A& a, B& b, glm::ivec2 size, int tolerance) {
    int differing = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const std::uint32_t p = a.PixelAt(x, y);
            const std::uint32_t q = b.PixelAt(x, y);
            for (const int shift : {0, 8, 16}) {
                if (std::abs(static_cast<int>(p >> shift & 0xFFu) -
                             static_cast<int>(q >> shift & 0xFFu)) > tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

}  // namespace valdrum_test
