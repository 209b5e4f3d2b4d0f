#pragma once

#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace Project_Valdrum {

// The music switch, kept in the settings store.
class IMusicManager {
  public:
    virtual ~IMusicManager() = default;

    virtual bool MusicIsOn() const = 0;
    // Raised with the new state after the switch was stored.
    virtual engine::Event<engine::Object*, bool>& OnChangeMusicVolume() = 0;
    // Switches music on or off and stores the choice.
    virtual void SetMusic(bool value) = 0;
};

}  // namespace Project_Valdrum
