/*
 * Checks that a strip bends sideways by amplitude * sin(frequency * distance), first as a bare
 * offset and then as applied to a point, and that both parameters are picked up from a material's
 * floats. The two tests share no state.
 */
#include "engine/sdl/StripBend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"

namespace {

TEST(StripBend, TheStripMovesSidewaysByAmplitudeTimesTheSineOfFrequencyTimesDistance) {
    const struct {
        float amplitude, frequency, distance, offset;
    } cases[] = {
        {0.6f, 0.6f, 0.0f, 0.0f},                      // the start never moves
        {0.6f, 0.6f, 1.0f, 0.6f * std::sin(0.6f)},     // the shortest arrow's bounds
        {0.3f, 0.3f, 1.1f, 0.3f * std::sin(0.33f)},    // twelve cross-sections
        {-0.3f, 0.3f, 1.1f, -0.3f * std::sin(0.33f)},  // the other side of the start
        {0.5f, 1.5707964f, 1.0f, 0.5f},                // a quarter wave: the full amplitude
        {0.0f, 0.6f, 2.0f, 0.0f},                      // no amplitude: straight
        {0.6f, 0.0f, 2.0f, 0.0f},                      // no frequency: straight
    };
    for (const auto& c : cases) {
        const engine::StripBend bend(c.amplitude, c.frequency);
        EXPECT_NEAR(bend.Offset(c.distance), c.offset, 1e-6f)
            << "A " << c.amplitude << ", F " << c.frequency << ", at " << c.distance;
        // The point's z is its distance along the strip, so Apply must add Offset(z) to y. In the
        // quarter-wave row y goes from 1.0 to 1.5.
        const glm::vec3 moved = bend.Apply({0.25f, 1.0f, c.distance});
        EXPECT_FLOAT_EQ(moved.x, 0.25f) << "only the width axis moves";
        EXPECT_NEAR(moved.y, 1.0f + c.offset, 1e-6f);
        EXPECT_FLOAT_EQ(moved.z, c.distance);
    }
}

TEST(StripBend, AMaterialBendsOnlyWithBothParameters) {
    engine::Material plain;
    EXPECT_TRUE(engine::StripBend::Of(plain).IsStraight());

    engine::Material arrow;
    arrow.SetFloat("_Amplitude", -0.3f);
    // The parameters are set one at a time, so this check catches an Of that looks at the
    // amplitude alone.
    EXPECT_TRUE(engine::StripBend::Of(arrow).IsStraight()) << "no frequency yet";
    arrow.SetFloat("_Frequency", 0.3f);
    const engine::StripBend bend = engine::StripBend::Of(arrow);
    EXPECT_FALSE(bend.IsStraight());
    EXPECT_FLOAT_EQ(bend.Amplitude(), -0.3f);
    EXPECT_FLOAT_EQ(bend.Frequency(), 0.3f);
}

}  // namespace
