#pragma once

namespace Project_Valdrum {

// A marching group, as its factory hands it out. A tag only: whoever needs more works with the
// concrete class.
class IUnitsGroup {
  public:
    virtual ~IUnitsGroup() = default;
};

}  // namespace Project_Valdrum
