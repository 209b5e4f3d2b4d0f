#pragma once

#include <optional>

#include "engine/core/WeakRef.h"
#include "engine/events/Event.h"
#include "game/contracts/IMusicManager.h"
#include "game/session/ManagerBehaviour.h"

namespace engine {
class PlaylistController;
}  // namespace engine

namespace Project_Valdrum {

// The music switch: kept in the settings store under "music" (1 on, anything else off, absent
// on; written as 1 or 0), read once a run and trusted from then on, and applied to the
// playlist of the scene object "MusicPlaylist" by muting it. Without that object the switch
// still works and is stored; only nothing is muted.
class MusicManager : public ManagerBehaviour, public IMusicManager {
  public:
    static constexpr const char* MUSIC_KEY = "music";
    static constexpr const char* PLAYLIST_OBJECT = "MusicPlaylist";

    bool MusicIsOn() const override;
    engine::Event<engine::Object*, bool>& OnChangeMusicVolume() override {
        return _onChangeMusicVolume;
    }
    // Mutes or unmutes the playlist, then stores the switch.
    void SetMusic(bool value) override;
    // Stores the switch and tells the listeners; the playlist is left as it is.
    void SetMusicIsOn(bool value);

  protected:
    // Finds the playlist, then marks the object to survive scene loads.
    void Awake() override;
    // The stored choice applies from the first sound.
    void Start() override;

  private:
    // True mutes.
    void MutePlaylist(bool value);

    engine::WeakRef<engine::PlaylistController> _musicPlaylist;
    mutable std::optional<bool> _musicIsOn;
    engine::Event<engine::Object*, bool> _onChangeMusicVolume;
};

}  // namespace Project_Valdrum
