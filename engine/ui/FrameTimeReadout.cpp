/*
 * Shows the mean cost of recent frames on a label that F3 shows and hides. Start builds the label
 * on a hidden child object; Update handles the key and calls Refresh once enough frame time has
 * gathered. The figures come from subtraction: the fields hold the FrameTimes totals read when the
 * current stretch began, so they are read again both on showing and after each refresh.
 */
#include "engine/ui/FrameTimeReadout.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/time/FrameTimes.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {

constexpr int ON_TOP = 10000;
constexpr glm::vec2 MARGIN{12.0f, 12.0f};

}  // namespace

bool FrameTimeReadout::IsShown() const {
    const Label* label = label_.Get();
    return label && label->gameObject().ActiveSelf();
}

void FrameTimeReadout::Start() {
    times_ = &runtime().Service<FrameTimes>();
    GameObject* shown = gameObject().CreateChild("FrameTimes");
    shown->GetTransform().SetLocalPosition({MARGIN.x, MARGIN.y, 0.0f});
    Label* label = shown->AddComponent<Label>();
    label->SetAnchor({0.0f, 0.0f});
    label->SetPivot({0.0f, 0.0f});
    label->SetDepth(ON_TOP);
    label->SetFontSize(FONT_SIZE);
    label->SetAlignment(TextLayout::Alignment::Left);
    label->SetText("-- fps");
    shown->SetActive(false);
    label_.Reset(label);
}

void FrameTimeReadout::Update(float dt) {
    (void)dt;
    Label* label = label_.Get();
    // The label is held weakly, so the read-out goes quiet once it is gone. Refresh uses the label
    // without a test and relies on this one.
    if (!label) {
        return;
    }
    if (runtime().GetInput().GetKeyDown(KeyCode::F3)) {
        const bool show = !label->gameObject().ActiveSelf();
        label->gameObject().SetActive(show);
        if (show) {
            // The means start from here: what the frames cost while hidden is left out.
            label->SetText("-- fps");
            frames_ = times_->Frames();
            frameSeconds_ = times_->FrameSeconds();
            mainThreadSeconds_ = times_->MainThreadSeconds();
        }
    }
    // Just after showing, the difference is 0, so the placeholder stays until half a second of
    // frames has been added.
    if (label->gameObject().ActiveSelf() &&
        times_->FrameSeconds() - frameSeconds_ >= REFRESH_SECONDS) {
        Refresh();
    }
}

void FrameTimeReadout::Refresh() {
    char text[64];
    Format(text, times_->Frames() - frames_, times_->FrameSeconds() - frameSeconds_,
           times_->MainThreadSeconds() - mainThreadSeconds_);
    label_.Get()->SetText(text);
    // The next means start where these end.
    frames_ = times_->Frames();
    frameSeconds_ = times_->FrameSeconds();
    mainThreadSeconds_ = times_->MainThreadSeconds();
}

void FrameTimeReadout::Format(char (&text)[64], std::uint64_t frames, double frameSeconds,
                              double mainThreadSeconds) {
    // Both values are divisors below.
    if (frames == 0 || frameSeconds <= 0.0) {
        std::snprintf(text, sizeof text, "-- fps");
        return;
    }
    const auto n = static_cast<double>(frames);
    // For example, 30 frames over 0.5 s with 0.12 s of main thread work give "60 fps  16.7 ms
    // main 4.0 ms".
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms  main %.1f ms", n / frameSeconds,
                  1000.0 * frameSeconds / n, 1000.0 * mainThreadSeconds / n);
}

}  // namespace engine
