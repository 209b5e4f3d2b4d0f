#pragma once

#include <string>

namespace Quillet::UI {

// Clock text of a number of seconds (whole seconds, truncated toward zero): "m:ss" below an
// hour, "h:mm:ss" from an hour on, a leading "-" for negative times; optionally bold.
class TimeString {
  public:
    static std::string Get(double seconds, bool bold);
    static std::string Get(float seconds, bool bold);
};

}  // namespace Quillet::UI
