#pragma once

#include <memory>

#include "engine/platform/AudioPlaylist.h"

namespace engine {

class ComponentRegistry;

// The sound of a run: its music playlist, silent until a backend with a sound device gives
// its own. One per runtime, as a service (runtime.Service<Audio>()).
class Audio {
  public:
    Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioPlaylist& Music() { return *music_; }
    // None puts the silent playlist back.
    void SetMusic(std::unique_ptr<AudioPlaylist> music);

    // The components that templates name: "PlaylistController".
    static void RegisterTypes(ComponentRegistry& registry);

  private:
    std::unique_ptr<AudioPlaylist> music_;
};

}  // namespace engine
