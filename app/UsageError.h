#pragma once

#include <stdexcept>

namespace valdrum {

// A command line that cannot be read: an unknown option, a missing or malformed value.
class UsageError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace valdrum
