#pragma once

#include "game/session/BaseTimeManager.h"

namespace Project_Valdrum {

// The session clock of normal play.
class TimeManager final : public BaseTimeManager {};

}  // namespace Project_Valdrum
