#pragma once

namespace Project_Valdrum {

// An overlay element, as the overlay manager announces it. A tag only: whoever needs more works
// with the concrete class.
class IHUDObject {
  public:
    virtual ~IHUDObject() = default;
};

}  // namespace Project_Valdrum
