/*
 * Turns a resource folder into a sorted track list and drives the run's playlist with it. Start
 * only collects the files; the first Update hands them over, and every Update lets the playlist
 * move on. OnDestroy stops the music only if this component got as far as handing over its tracks.
 */
#include "engine/platform/PlaylistController.h"

#include <algorithm>
#include <system_error>

#include "engine/platform/Audio.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeBuilder.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

bool IsTrack(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // Lower-cased so that ".OGG" counts too; the unsigned char matters because tolower is
    // undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ogg" || extension == ".wav";
}

}  // namespace

void PlaylistController::Describe(TypeBuilder<PlaylistController>& b) {
    b.Field("folder", &PlaylistController::folder_);
}

void PlaylistController::Mute() {
    runtime().Service<Audio>().Music().Mute();
}

void PlaylistController::Unmute() {
    runtime().Service<Audio>().Music().Unmute();
}

bool PlaylistController::IsMuted() const {
    return runtime().Service<Audio>().Music().IsMuted();
}

void PlaylistController::Start() {
    tracks_.clear();
    // Checked before the join, because an absolute path on the right of `/` would replace the
    // root.
    if (!Resources::IsResourcePath(folder_)) {
        runtime().GetLog().Error("Music: \"" + folder_ + "\" is not a resource folder; no music");
        return;
    }
    const std::filesystem::path folder = runtime().Service<Resources>().Root() / folder_;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && IsTrack(it->path())) {
            tracks_.push_back(it->path());
        }
    }
    if (tracks_.empty()) {
        runtime().GetLog().Error("Music: no .ogg or .wav track in " + folder.string());
    }
    // Directory iteration has no set order.
    std::sort(tracks_.begin(), tracks_.end());
}

void PlaylistController::Update(float dt) {
    (void)dt;
    AudioPlaylist& music = runtime().Service<Audio>().Music();
    if (!playing_) {
        playing_ = true;
        music.Play(tracks_);
    }
    music.Update();
}

void PlaylistController::OnDestroy() {
    if (playing_) {
        runtime().Service<Audio>().Music().Play({});
    }
}

}  // namespace engine
