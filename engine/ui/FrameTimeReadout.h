#pragma once

#include <cstdint>

#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {

class FrameTimes;
class Label;

// F3 shows and hides the cost of the window's frames in the top-left corner: frames a second,
// milliseconds a frame and milliseconds of the main thread's own work a frame, the means over
// about half a second, from the FrameTimes the window backend feeds. Hidden at first.
class FrameTimeReadout : public Component {
  public:
    // How long the means run over, in seconds of frames.
    static constexpr double REFRESH_SECONDS = 0.5;
    static constexpr float FONT_SIZE = 26.0f;

    bool IsShown() const;
    // The label showing the figures, made on the first frame.
    Label* GetLabel() const { return label_.Get(); }

    void Start() override;
    void Update(float dt) override;

    // The read-out's text for the means over a stretch of frames.
    static void Format(char (&text)[64], std::uint64_t frames, double frameSeconds,
                       double mainThreadSeconds);

  private:
    void Refresh();

    FrameTimes* times_ = nullptr;
    WeakRef<Label> label_;
    std::uint64_t frames_ = 0;
    double frameSeconds_ = 0.0;
    double mainThreadSeconds_ = 0.0;
};

}  // namespace engine
