#pragma once

#include "game/core/BaseTimeManager.h"

namespace Project_Valdrum {

// The session clock of normal play.
class TimeManager final : public BaseTimeManager {};

}  // namespace Project_Valdrum
