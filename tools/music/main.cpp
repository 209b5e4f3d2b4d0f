// Synthesises the game's music:
//   valdrum-music resources/Music
// writes the theme into that folder as Valdrum_Theme.ogg.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/music/OggVorbis.h"
#include "tools/music/ThemeSynth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: valdrum-music FOLDER\n");
        return 2;
    }
    using namespace Project_Valdrum::MusicTools;
    const std::filesystem::path file = std::filesystem::path(argv[1]) / "Valdrum_Theme.ogg";
    std::string error;
    if (!OggVorbis::Write(file, ThemeSynth::Render(), ThemeSynth::SAMPLE_RATE, 0.3f, error)) {
        std::fprintf(stderr, "valdrum-music: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
