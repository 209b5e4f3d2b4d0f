/*
 * Keeps the music choice in a cached value, the settings store and the playlist's mute state.
 * SetMusic changes all three, while Start only applies the stored choice to the playlist and
 * raises no event.
 */
#include "game/screens/MusicManager.h"

#include "engine/platform/PlaylistController.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace Project_Valdrum {

bool MusicManager::MusicIsOn() const {
    if (!_musicIsOn) {
        _musicIsOn = runtime().Service<engine::Settings>().GetInt(MUSIC_KEY, 1) == 1;
    }
    return *_musicIsOn;
}

void MusicManager::SetMusicIsOn(bool value) {
    // The cache is set before the event is raised, so a listener that asks MusicIsOn gets the new
    // value.
    _musicIsOn = value;
    runtime().Service<engine::Settings>().SetInt(MUSIC_KEY, value ? 1 : 0);
    _onChangeMusicVolume.Raise(this, value);
}

void MusicManager::SetMusic(bool value) {
    MutePlaylist(!value);
    SetMusicIsOn(value);
}

void MusicManager::MutePlaylist(bool value) {
    engine::PlaylistController* playlist = _musicPlaylist.Get();
    if (!playlist) {
        return;
    }
    if (value) {
        playlist->Mute();
    } else {
        playlist->Unmute();
    }
}

void MusicManager::Awake() {
    engine::GameObject* found = scene() ? scene()->Find(PLAYLIST_OBJECT) : nullptr;
    _musicPlaylist.Reset(found ? found->GetComponent<engine::PlaylistController>() : nullptr);
    ManagerBehaviour::Awake();
}

void MusicManager::Start() {
    // Needs the playlist that Awake looked up; without one this does nothing.
    MutePlaylist(!MusicIsOn());
    gameObject().MarkPersistent();
}

}  // namespace Project_Valdrum
