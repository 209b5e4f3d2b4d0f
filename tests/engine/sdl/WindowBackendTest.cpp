#include "engine/sdl/WindowBackend.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowBackend, TheWindowIsPortraitAndFitsTheDisplay) {
    const struct {
        glm::ivec2 usable, window;
    } cases[] = {
        {{1920, 1080}, {558, 993}},   // a landscape desktop: as tall as fits, same shape
        {{720, 1280}, {720, 1280}},   // exactly the portrait size
        {{2560, 1600}, {720, 1280}},  // room to spare: the portrait size itself
        {{1080, 1920}, {720, 1280}}, {{800, 600}, {310, 552}},
    };
    for (const auto& c : cases) {
        const glm::ivec2 size = engine::WindowBackend::FitSize(c.usable);
        EXPECT_EQ(size, c.window) << c.usable.x << "x" << c.usable.y;
        EXPECT_NEAR(static_cast<float>(size.x) / static_cast<float>(size.y), 720.0f / 1280.0f,
                    0.01f);
    }
}

}  // namespace
