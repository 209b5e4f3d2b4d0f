#pragma once

#include <string_view>

namespace Project_Valdrum {

class IUpgradeFX;

// Where a point gets its upgrade effects from and gives them back.
class IUpgradeFXPool {
  public:
    virtual ~IUpgradeFXPool() = default;

    // An active effect of the named template; the name may carry "(Clone)".
    virtual IUpgradeFX* Obtain(std::string_view objectName) = 0;
    virtual void Release(IUpgradeFX* fx) = 0;
};

}  // namespace Project_Valdrum
