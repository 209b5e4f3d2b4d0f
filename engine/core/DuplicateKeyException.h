#pragma once

#include "engine/core/ArgumentException.h"

namespace engine {

// A map already holds the key being added.
class DuplicateKeyException : public ArgumentException {
  public:
    using ArgumentException::ArgumentException;
};

}  // namespace engine
