#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A call made at a moment or in a state where it cannot be done; the message is fixed by the
// caller.
class InvalidOperationException : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace engine
