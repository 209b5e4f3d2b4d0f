/*
 * Keeps a playlist in place at all times, so Music() needs no null check.
 */
#include "engine/platform/Audio.h"

#include "engine/platform/PlaylistController.h"
#include "engine/platform/SilentPlaylist.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

Audio::Audio() : music_(std::make_unique<SilentPlaylist>()) {}

void Audio::SetMusic(std::unique_ptr<AudioPlaylist> music) {
    // The old playlist is destroyed here, which ends references obtained from Music().
    music_ = music ? std::move(music) : std::make_unique<SilentPlaylist>();
}

void Audio::RegisterTypes(ComponentRegistry& registry) {
    registry.RegisterComponent<PlaylistController>("PlaylistController");
}

}  // namespace engine
