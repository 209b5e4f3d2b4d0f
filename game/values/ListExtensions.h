#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>

#include "engine/scene/Runtime.h"

namespace Quillet::Extensions {

class ListExtensions {
  public:
    // A uniformly random element of an indexable list, drawn from the platform's random source.
    // The list must not be empty (callers check first); an empty one raises std::out_of_range.
    template <class List>
    static decltype(auto) RandomItem(List& list) {
        const std::size_t count = std::size(list);
        if (count == 0) {
            throw std::out_of_range("RandomItem needs a list with at least one element");
        }
        const int i = engine::Runtime::Current().GetRandom().Range(0, static_cast<int>(count));
        return list[static_cast<std::size_t>(i)];
    }
};

}  // namespace Quillet::Extensions
