#pragma once

#include "game/session/BaseTimeManager.h"

namespace Project_Valdrum::Tests {

// The self-play clock: game time runs 50 times faster once the first battle starts.
class TestTimeManager final : public BaseTimeManager {
  public:
    static constexpr float TIME_SCALE = 50.0f;

    void StartTimer() override;
};

}  // namespace Project_Valdrum::Tests
