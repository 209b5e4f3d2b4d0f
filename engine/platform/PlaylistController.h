#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

// The music of a scene: the tracks of a resource folder (its .ogg and .wav files, in name
// order) on the run's playlist (Audio::Music), looped, from the first frame update on, so a
// mute set in a start hook applies from the first sound. Mute and unmute go to the playlist.
//
// Authored fields: "folder" (a resource path; "Music").
class PlaylistController : public Component {
  public:
    static constexpr const char* DEFAULT_FOLDER = "Music";

    const std::string& Folder() const { return folder_; }
    void SetFolder(std::string folder) { folder_ = std::move(folder); }

    void Mute();
    void Unmute();
    bool IsMuted() const;
    // The tracks it plays, as found when it started; a folder that is missing or not a
    // resource path is reported once and plays nothing.
    const std::vector<std::filesystem::path>& Tracks() const { return tracks_; }

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<PlaylistController>& b);

  private:
    std::string folder_ = DEFAULT_FOLDER;
    std::vector<std::filesystem::path> tracks_;
    bool playing_ = false;
};

}  // namespace engine
