#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/scene/LayerMask.h"

namespace engine {

// The names of the 32 object layers. Layer 0 is "Default"; the others are named by the
// application's set-up.
class LayerTable {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    LayerTable();

    // Names a layer (1..31); an empty name clears it. Throws std::out_of_range for a bad
    // index and ArgumentException for renaming "Default" or a name another layer has.
    void SetName(int layer, std::string name);
    // The layer's name, empty when unnamed.
    const std::string& NameOf(int layer) const;
    // The layer with this name, or -1.
    int IndexOf(std::string_view name) const;
    // The layers with these names. A name no layer has is a set-up error: KeyNotFoundException.
    LayerMask Mask(std::initializer_list<std::string_view> names) const;

  private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
