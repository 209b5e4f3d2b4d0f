#include "engine/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ArgumentException.h"
#include "engine/scene/Runtime.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Runtime& runtime, double step, glm::ivec2 screenSize)
    : runtime_(runtime), step_(step) {
    // Frames run in float seconds: a step that is 0 as a float would never move the clock.
    if (!(static_cast<float>(step) > 0.0f) || !std::isfinite(static_cast<float>(step))) {
        throw ArgumentException("The frame step must be a number of seconds above 0.");
    }
    if (screenSize.x <= 0 || screenSize.y <= 0) {
        throw ArgumentException("The screen size must be positive.");
    }
    runtime_.GetInput().SetScreenSize(screenSize);
}

void HeadlessBackend::RunFrame() {
    runtime_.Frame(static_cast<float>(step_));
    ++frames_;
}

void HeadlessBackend::RunFrameTouching(glm::vec2 position) {
    runtime_.GetInput().SetTouch(position);
    RunFrame();
}

void HeadlessBackend::RunFrameLifted() {
    runtime_.GetInput().Lift();
    RunFrame();
}

void HeadlessBackend::RunFrames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        RunFrame();
    }
}

std::uint64_t HeadlessBackend::FramesFor(double seconds) const {
    if (!(seconds > 0.0)) {
        return 0;
    }
    const double ratio = seconds / step_;
    if (!(ratio < 1e18)) {
        throw ArgumentException("Too many frames: " + std::to_string(seconds) + " s at a step of " +
                                std::to_string(step_) + " s.");
    }
    // The ratio of two decimal numbers is rarely exact in binary: 1.4 s at 0.7 s must be 2
    // frames, not 3, so a hair above a whole number counts as that number.
    return static_cast<std::uint64_t>(std::ceil(ratio - std::max(1.0, ratio) * 1e-12));
}

void HeadlessBackend::RunSeconds(double seconds) {
    RunFrames(FramesFor(seconds));
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& done, std::uint64_t maxFrames) {
    for (std::uint64_t i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        RunFrame();
    }
    return done();
}

}  // namespace engine
