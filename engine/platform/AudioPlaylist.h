#pragma once

#include <filesystem>
#include <vector>

namespace engine {

// Music: tracks played one after another, the first again after the last, and a mute that
// silences them without stopping them, so that unmuting goes on where the music is. The
// window's backend gives SDL_mixer's when there is a sound device; everywhere else (tests,
// headless runs, a machine without sound) the silent one keeps the same state and plays
// nothing.
class AudioPlaylist {
  public:
    virtual ~AudioPlaylist() = default;

    // Starts the tracks from the first; none stops the music. A track that cannot be played
    // is reported once and passed over.
    virtual void Play(std::vector<std::filesystem::path> tracks) = 0;
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual bool IsMuted() const = 0;
    // Goes on to the next track when one has ended; once a frame.
    virtual void Update() = 0;
    // The index of the track playing; -1 when none plays.
    virtual int CurrentTrack() const = 0;
    // Whether the music reaches a sound device.
    virtual bool Audible() const = 0;
};

}  // namespace engine
