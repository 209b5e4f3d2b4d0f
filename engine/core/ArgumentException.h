#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// An argument that is present but not acceptable.
class ArgumentException : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace engine
