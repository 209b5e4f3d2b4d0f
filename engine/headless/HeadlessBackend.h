#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

namespace engine {

class Runtime;

// The frame loop without a window: every frame advances the same fixed, unscaled step, so a
// run from a script replays exactly. Input comes from whoever drives it (a script).
class HeadlessBackend {
  public:
    // `step` in seconds, greater than 0; `screenSize` is what the input reports.
    HeadlessBackend(Runtime& runtime, double step, glm::ivec2 screenSize = {720, 1280});
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Runtime& GetRuntime() const { return runtime_; }
    double Step() const { return step_; }
    std::uint64_t FramesRun() const { return frames_; }

    // One frame of the runtime.
    void RunFrame();
    // One frame with touch 0 down at `position` (screen pixels, y down): put down, or moved
    // there when it is down already. The input a finger gives the window's backend.
    void RunFrameTouching(glm::vec2 position);
    // One frame with touch 0 lifted.
    void RunFrameLifted();
    void RunFrames(std::uint64_t count);
    // Frames covering `seconds` of unscaled time: the fewest whose steps add up to it.
    void RunSeconds(double seconds);
    // Frames until `done` holds (checked before each frame), at most `maxFrames`; whether it
    // held.
    bool RunUntil(const std::function<bool()>& done, std::uint64_t maxFrames);

    // How many frames `seconds` of unscaled time take at this step.
    std::uint64_t FramesFor(double seconds) const;

  private:
    Runtime& runtime_;
    double step_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
