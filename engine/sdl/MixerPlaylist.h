#pragma once

#include <memory>
#include <string>

#include "engine/platform/AudioPlaylist.h"

struct _Mix_Music;

namespace engine {

class Log;

// The music playlist on a sound device, through SDL_mixer: one track streamed at a time, the
// next started when it ends (a lone track loops by itself), the mute a music volume of 0.
class MixerPlaylist : public AudioPlaylist {
  public:
    // Opens the sound device; none, with the reason in `whyNot`, when there is none. `driver`
    // names SDL's audio driver ("dummy" plays into nothing, for tests); none lets SDL choose.
    static std::unique_ptr<MixerPlaylist> Open(Log& log, std::string& whyNot,
                                               const char* driver = nullptr);
    ~MixerPlaylist() override;
    MixerPlaylist(const MixerPlaylist&) = delete;
    MixerPlaylist& operator=(const MixerPlaylist&) = delete;

    void Play(std::vector<std::filesystem::path> tracks) override;
    void Mute() override;
    void Unmute() override;
    bool IsMuted() const override { return muted_; }
    void Update() override;
    int CurrentTrack() const override { return current_; }
    bool Audible() const override { return true; }

  private:
    explicit MixerPlaylist(Log& log) : log_(log) {}
    // Plays the track at `index`, or the first after it that can be played; tracks that
    // cannot are reported and dropped from the list.
    void start(std::size_t index);
    void stop();

    Log& log_;
    std::vector<std::filesystem::path> tracks_;
    _Mix_Music* music_ = nullptr;
    int current_ = -1;
    bool muted_ = false;
};

}  // namespace engine
