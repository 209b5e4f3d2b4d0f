#pragma once

#include <string>

#include "engine/core/ArgumentException.h"

namespace engine {

// A required collaborator or argument is missing; names the parameter.
class ArgumentNullException : public ArgumentException {
  public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}

    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

}  // namespace engine
