#pragma once

#include "game/contracts/IGameEntityView.h"

namespace Project_Valdrum {

// What a control point holds its view by.
class IControlPointView : public virtual IGameEntityView {};

}  // namespace Project_Valdrum
