#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A value is not of the type it is converted to.
class InvalidCastException : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace engine
