#pragma once

#include "engine/core/FormatException.h"

namespace engine {

// A headless script that cannot be run as written; the message names the file, the step and
// what was expected there.
class ScriptError : public FormatException {
  public:
    using FormatException::FormatException;
};

}  // namespace engine
