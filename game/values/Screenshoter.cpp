/*
 * Polls the input in Update and, when the chosen key combination fires, hands the screen capture
 * service a file name built from the current UTC time. The key and modifier fields are read afresh
 * in each Update, so a change to them takes effect at the next call.
 */
#include "game/values/Screenshoter.h"

#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Runtime.h"

namespace Quillet::Extension {

void Screenshoter::TakeScreenshot() {
    runtime().Service<engine::ScreenCapture>().Capture(
        FileNameFor(std::chrono::system_clock::now()));
}

void Screenshoter::Update(float dt) {
    (void)dt;
    const engine::Input& input = runtime().GetInput();
    const std::optional<engine::KeyCode> modifier = getKeyModifierCode();
    // An empty modifier makes the key alone enough. The modifier is tested with GetKey, so it may
    // have gone down in an earlier frame than the key.
    if (input.GetKeyDown(keyCode) && (!modifier || input.GetKey(*modifier))) {
        TakeScreenshot();
    }
}

std::string Screenshoter::FileNameFor(std::chrono::system_clock::time_point utc) {
    using namespace std::chrono;
    // Splits the instant at UTC midnight: the day gives the date, the remainder the clock. floor
    // rounds downwards, so the remainder is not negative even before 1970.
    const auto day = floor<days>(utc);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(utc - day)};
    const std::string stamp =
        std::to_string(static_cast<unsigned>(date.day())) + "_" +
        std::to_string(static_cast<unsigned>(date.month())) + "_" +
        std::to_string(static_cast<int>(date.year())) + "_" + std::to_string(time.hours().count()) +
        "_" + std::to_string(time.minutes().count()) + "_" + std::to_string(time.seconds().count());
    return "screenshot_" + stamp + ".png";
}

std::optional<engine::KeyCode> Screenshoter::getKeyModifierCode() const {
    switch (keyModifier) {
        case KeyModifier::LeftCtrl:
            return engine::KeyCode::LeftControl;
        case KeyModifier::RightCtrl:
            return engine::KeyCode::RightControl;
        case KeyModifier::LeftAlt:
            return engine::KeyCode::LeftAlt;
        case KeyModifier::RightAlt:
            return engine::KeyCode::RightAlt;
        case KeyModifier::LeftShift:
            return engine::KeyCode::LeftShift;
        case KeyModifier::RightShift:
            return engine::KeyCode::RightShift;
        case KeyModifier::None:
            break;
    }
    return std::nullopt;
}

}  // namespace Quillet::Extension
