#pragma once

namespace Project_Valdrum {

// The overlay manager, as its elements hold it. A tag only: whoever needs more works with the
// concrete class.
class IHUDManager {
  public:
    virtual ~IHUDManager() = default;
};

}  // namespace Project_Valdrum
