#pragma once

namespace engine {

// Sees every frame of the runtime from outside, before anything in it runs and after all of it:
// what a recording of a run needs. It must change nothing the frame reads.
class FrameObserver {
  public:
    virtual ~FrameObserver() = default;
    // Input is set for the frame; its time has not begun.
    virtual void BeforeFrame(float unscaledDelta) = 0;
    virtual void AfterFrame() = 0;
};

}  // namespace engine
