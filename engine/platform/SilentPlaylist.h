#pragma once

#include "engine/platform/AudioPlaylist.h"

namespace engine {

// A playlist without a sound device: it keeps its tracks and its mute and sounds nothing, so
// the game behaves the same with and without sound. Its first track plays for ever.
class SilentPlaylist : public AudioPlaylist {
  public:
    void Play(std::vector<std::filesystem::path> tracks) override;
    void Mute() override { muted_ = true; }
    void Unmute() override { muted_ = false; }
    bool IsMuted() const override { return muted_; }
    void Update() override {}
    int CurrentTrack() const override { return current_; }
    bool Audible() const override { return false; }

  private:
    bool muted_ = false;
    int current_ = -1;
};

}  // namespace engine
