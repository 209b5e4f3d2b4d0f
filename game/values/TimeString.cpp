/*
 * Cuts the time to whole seconds, splits its magnitude into clock fields and puts the sign back in
 * front. The float overload widens its value and leaves the work to the double one.
 */
#include "game/values/TimeString.h"

#include <cstdint>

#include "game/values/TruncateToInt.h"

namespace Quillet::UI {

namespace {

std::string twoDigits(std::int64_t value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string TimeString::Get(double seconds, bool bold) {
    const int s = SmartVariables::TruncateToInt(seconds);
    // Widened, so that the smallest int has a magnitude too.
    const std::int64_t total = s < 0 ? -static_cast<std::int64_t>(s) : s;
    // The sign is that of the truncated seconds, so -0.5 gives "0:00" without a minus.
    std::string text = s < 0 ? "-" : "";
    if (total < 3600) {
        text += std::to_string(total / 60) + ":" + twoDigits(total % 60);
    } else {
        // 3725 seconds give 1, 62 % 60 = 2 and 5: "1:02:05".
        text += std::to_string(total / 3600) + ":" + twoDigits(total / 60 % 60) + ":" +
                twoDigits(total % 60);
    }
    return bold ? "[b]" + text + "[/b]" : text;
}

std::string TimeString::Get(float seconds, bool bold) {
    return Get(static_cast<double>(seconds), bold);
}

}  // namespace Quillet::UI
