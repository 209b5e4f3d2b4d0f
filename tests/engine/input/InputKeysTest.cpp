/*
 * Checks how Input tells a held key from a fresh press. SetKey reports changes and NewFrame starts
 * the next frame, which ends the fresh presses but leaves held keys down, so NewFrame has to come
 * before the frame's SetKey calls.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::KeyCode;

TEST(InputKeys, APressLastsUntilTheNextFrameWhileTheKeyStaysHeld) {
    engine::Input input;
    EXPECT_FALSE(input.GetKey(KeyCode::S));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::S));

    input.NewFrame();
    input.SetKey(KeyCode::S, true);
    EXPECT_TRUE(input.GetKey(KeyCode::S));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::S));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::A)) << "other keys are untouched";

    input.NewFrame();
    input.SetKey(KeyCode::S, true);  // a key repeat is no new press
    EXPECT_TRUE(input.GetKey(KeyCode::S));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::S));

    input.NewFrame();
    input.SetKey(KeyCode::S, false);
    EXPECT_FALSE(input.GetKey(KeyCode::S));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::S));
}

TEST(InputKeys, APressAndReleaseWithinOneFrameStillCounts) {
    engine::Input input;
    input.NewFrame();
    input.SetKey(KeyCode::Alpha1, true);
    input.SetKey(KeyCode::Alpha1, false);
    // The release clears only the held state; the press is kept until NewFrame, so a quick tap is
    // not lost.
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha1));
    EXPECT_FALSE(input.GetKey(KeyCode::Alpha1));
    input.NewFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Alpha1));
}

}  // namespace
