/*
 * Plays a list of music files in turn through SDL_mixer. Open brings up SDL audio, the mixer and
 * the device in that order, and the destructor takes them down in reverse. Play and Update both go
 * through start, which calls stop first, so one piece of music is loaded at a time. Update has to
 * be called regularly, as it is what notices that a track has ended.
 */
#include "engine/sdl/MixerPlaylist.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 2048;

// While a sound device is looked for: libasound, which SDL loads for ALSA, prints lines of its
// own on stderr when the machine has no sound card; the game says it once in its own words.
class QuietAlsa {
  public:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);

    QuietAlsa() {
        // RTLD_NOLOAD yields a handle only when the library is already in the process, so a
        // machine without ALSA loads nothing here.
        library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (library_) {
            set_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        }
        if (set_) {
            set_(&Silent);
        }
    }
    ~QuietAlsa() {
        if (set_) {
            // A null handler gives ALSA its default one back.
            set_(nullptr);
        }
        if (library_) {
            dlclose(library_);
        }
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

  private:
    static void Silent(const char*, int, const char*, int, const char*, ...) {}

    void* library_ = nullptr;
    SetHandler set_ = nullptr;
};

}  // namespace

std::unique_ptr<MixerPlaylist> MixerPlaylist::Open(Log& log, std::string& whyNot,
                                                   const char* driver) {
    // The hint comes first, as SDL reads it while the audio subsystem starts.
    if (driver) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // Ogg Vorbis is streamed by the mixer's own decoder; WAV needs no library.
    Mix_Init(MIX_INIT_OGG);
    int opened = 0;
    {
        QuietAlsa quiet;
        opened = Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize);
    }
    if (opened != 0) {
        whyNot = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    return std::unique_ptr<MixerPlaylist>(new MixerPlaylist(log));
}

MixerPlaylist::~MixerPlaylist() {
    // The music has to be freed while the mixer is still open.
    stop();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerPlaylist::Play(std::vector<std::filesystem::path> tracks) {
    stop();
    tracks_ = std::move(tracks);
    if (!tracks_.empty()) {
        start(0);
    }
}

void MixerPlaylist::Mute() {
    muted_ = true;
    Mix_VolumeMusic(0);
}

void MixerPlaylist::Unmute() {
    muted_ = false;
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

void MixerPlaylist::Update() {
    // current_ is -1 whenever the list is empty, which keeps the modulo from dividing by zero.
    // With three tracks, 2 is followed by (2 + 1) % 3 = 0.
    if (current_ >= 0 && !Mix_PlayingMusic()) {
        start((static_cast<std::size_t>(current_) + 1) % tracks_.size());
    }
}

void MixerPlaylist::start(std::size_t index) {
    stop();
    while (!tracks_.empty()) {
        // Once a failed track is erased, index names the one that followed it. If the last of
        // three fails, 2 % 2 wraps to 0; if all fail, the loop ends with current_ at -1.
        index %= tracks_.size();
        const std::filesystem::path& track = tracks_[index];
        music_ = Mix_LoadMUS(track.string().c_str());
        // A lone track loops in the mixer, without a gap.
        const int loops = tracks_.size() == 1 ? -1 : 1;
        if (music_ && Mix_PlayMusic(music_, loops) == 0) {
            current_ = static_cast<int>(index);
            return;
        }
        log_.Error("Music: " + track.string() + " cannot be played (" + Mix_GetError() +
                   "); it is left out");
        if (music_) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void MixerPlaylist::stop() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    current_ = -1;
}

}  // namespace engine
