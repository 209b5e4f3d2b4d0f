#pragma once

#include "game/contracts/GameTypes.h"

namespace Project_Valdrum {

// An effect a point plays while it upgrades and when the upgrade is done; the point knows its
// look only through this, the effect itself belongs to the presentation.
class IUpgradeFX {
  public:
    virtual ~IUpgradeFX() = default;

    // Moves the effect to the point and starts it.
    virtual void Set(Vec3 position) = 0;
    virtual void Stop() = 0;
};

}  // namespace Project_Valdrum
