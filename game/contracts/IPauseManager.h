#pragma once

namespace Project_Valdrum {

// Stops and restarts game time; the interface stays live.
class IPauseManager {
  public:
    virtual ~IPauseManager() = default;

    virtual void Pause() = 0;
    // Game time runs at normal speed again.
    virtual void Unpause() = 0;
};

}  // namespace Project_Valdrum
