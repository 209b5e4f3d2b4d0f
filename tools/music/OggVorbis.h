#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Project_Valdrum::MusicTools {

// Mono samples into an Ogg Vorbis file and back out, through libvorbis: the format the
// game's music ships in, small enough to keep in the repository.
class OggVorbis {
  public:
    struct Info {
        int sampleRate = 0;
        int channels = 0;
        std::int64_t samples = 0;  // per channel
    };

    // Quality from -0.1 (smallest) to 1 (best); false, with the reason in `error`, when the
    // file cannot be written.
    static bool Write(const std::filesystem::path& file, const std::vector<float>& samples,
                      int sampleRate, float quality, std::string& error);
    // What a file holds; false, with the reason, when it is no Ogg Vorbis file.
    static bool Read(const std::filesystem::path& file, Info& info, std::string& error);
};

}  // namespace Project_Valdrum::MusicTools
