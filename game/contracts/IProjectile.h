#pragma once

namespace Project_Valdrum {

// A tower's projectile, as its factory hands it out. A tag only: whoever needs more works with the
// concrete class.
class IProjectile {
  public:
    virtual ~IProjectile() = default;
};

}  // namespace Project_Valdrum
