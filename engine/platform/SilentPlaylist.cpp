/*
 * Reports track 0 as current, or -1 for an empty list.
 */
#include "engine/platform/SilentPlaylist.h"

namespace engine {

void SilentPlaylist::Play(std::vector<std::filesystem::path> tracks) {
    current_ = tracks.empty() ? -1 : 0;
}

}  // namespace engine
