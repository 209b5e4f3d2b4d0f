#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A lookup by key found nothing.
class KeyNotFoundException : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

}  // namespace engine
