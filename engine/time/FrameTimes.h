#pragma once

#include <cstdint>

namespace engine {

// What the window's frames cost, as the window backend measures them: the time from one frame's
// start to the next, and the main thread's own work in it (the CPU time of the thread: waiting
// for the next frame is not counted). Running totals, so that a reader takes the means over
// whatever stretch it likes. Nothing feeds them where no window runs.
class FrameTimes {
  public:
    void Add(double frameSeconds, double mainThreadSeconds) {
        ++frames_;
        frameSeconds_ += frameSeconds;
        mainThreadSeconds_ += mainThreadSeconds;
    }

    std::uint64_t Frames() const { return frames_; }
    double FrameSeconds() const { return frameSeconds_; }
    double MainThreadSeconds() const { return mainThreadSeconds_; }

  private:
    std::uint64_t frames_ = 0;
    double frameSeconds_ = 0.0;
    double mainThreadSeconds_ = 0.0;
};

}  // namespace engine
