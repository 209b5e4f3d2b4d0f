#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A scene object lacks a component the caller requires.
class MissingComponentException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
