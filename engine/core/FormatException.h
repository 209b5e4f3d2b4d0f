#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Text that does not have the form of the type it is read as.
class FormatException : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace engine
