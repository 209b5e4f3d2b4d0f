/*
 * Turns the parsed options into one run and gives its exit code. Help, the analytics report and a
 * replay are answered first; the other runs share one Runtime, which is seeded, given its platform
 * services, set up by the game, and then driven by a window or a headless backend. Recording
 * starts before the first scene loads, so that the header and the hasher see the run from its
 * start. Replay goes through the same steps in the same order, taking its values from the header
 * instead of the options. Change the order in one and the other has to follow, or recorded hashes
 * may no longer match.
 */
#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/RecordHeader.h"
#include "app/SelfPlayRun.h"
#include "engine/analytics/AnalyticsClient.h"
#include "engine/analytics/AnalyticsCollector.h"
#include "engine/analytics/AnalyticsEventStore.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/RunRecorder.h"
#include "engine/headless/RunReplay.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/platform/Audio.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/MixerPlaylist.h"
#include "engine/sdl/OffscreenRenderBackend.h"
#include "engine/sdl/WindowBackend.h"
#include "game/Game.h"
#include "game/analytics/LevelReport.h"
#include "game/automation/BattleStateHasher.h"
#include "game/automation/SessionWatch.h"

namespace valdrum {

namespace {

constexpr double PLAY_STEP = 1.0 / 60.0;
constexpr const char* SELF_PLAY_SCENE = "SelfPlay";
constexpr const char* ANALYTICS_FILE = "analytics.sqlite";
constexpr const char* ANALYTICS_URL_VARIABLE = "VALDRUM_ANALYTICS_URL";

// Without the option, the folder is the one fixed when the program was built, and it is not
// checked here.
std::filesystem::path ResourcesFolder(const std::optional<std::filesystem::path>& resources) {
    if (!resources) {
        return VALDRUM_RESOURCES_DIR;
    }
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no folder, so the user gets
    // the message below and not a filesystem exception.
    if (!std::filesystem::is_directory(*resources, ec)) {
        throw std::runtime_error("--resources " + resources->string() + ": no such folder");
    }
    return *resources;
}

// The default is looked up only when no folder was given, so --data-dir also works where that
// lookup throws.
std::filesystem::path DataFolder(const AppOptions& options) {
    return options.dataDir ? *options.dataDir : engine::DataFolder::Default();
}

// The collector from the command line, else from the environment; an unusable address in the
// environment is reported and left out, not an error.
std::string CollectorUrl(engine::Log& log, const AppOptions& options) {
    // Parse has already checked this address; only the one from the environment still needs
    // CheckUrl.
    if (options.analyticsUrl) {
        return *options.analyticsUrl;
    }
    const char* url = std::getenv(ANALYTICS_URL_VARIABLE);
    // A variable that is set but empty counts as unset.
    if (!url || !*url) {
        return {};
    }
    if (const std::string problem = engine::AnalyticsCollector::CheckUrl(url); !problem.empty()) {
        log.Error(std::string("analytics: ") + ANALYTICS_URL_VARIABLE + " is not used (" + problem +
                  "); events stay on this machine");
        return {};
    }
    return url;
}

// Settings, captures and analytics live in the data folder; without one they stay in memory.
void ProvidePlatform(engine::Runtime& runtime, const AppOptions& options) {
    // Stays empty when the folder lookup throws; the steps below read that as "keep it in memory".
    std::optional<std::filesystem::path> data;
    try {
        data = DataFolder(options);
    } catch (const std::exception& e) {
        runtime.GetLog().Error(std::string(e.what()) +
                               "; settings and analytics are not saved this run");
    }
    if (data) {
        runtime.Provide(
            std::make_shared<engine::Settings>(*data / "settings.json", runtime.GetLog()));
        runtime.Service<engine::ScreenCapture>().SetFolder(*data / "screenshots");
    }
    runtime.Provide(std::make_shared<engine::AnalyticsClient>(
        runtime.GetLog(), data ? std::optional(*data / ANALYTICS_FILE) : std::nullopt,
        CollectorUrl(runtime.GetLog(), options)));
    // A language chosen on the command line stands for the system's.
    if (options.lang) {
        // Parse lets through "RU" and "ENG" only, so everything but "RU" here is "ENG".
        runtime.Service<engine::SystemLanguage>().SetCode(*options.lang == "RU" ? "ru" : "en");
    }
}

// Music in the window when there is a sound device; silent otherwise, which is no error.
void ProvideSound(engine::Runtime& runtime) {
    std::string whyNot;
    if (auto music = engine::MixerPlaylist::Open(runtime.GetLog(), whyNot)) {
        runtime.Service<engine::Audio>().SetMusic(std::move(music));
        return;
    }
    runtime.GetLog().Info("valdrum: no sound device (" + whyNot + "), so the music is silent");
}

// The levels' table from the local analytics; an absent file is a machine with no levels yet.
int PrintAnalyticsReport(const AppOptions& options) {
    // Unlike in ProvidePlatform, a failed folder lookup is not caught here: a report without a
    // folder has nothing to read, so the error ends the run.
    const std::filesystem::path file = DataFolder(options) / ANALYTICS_FILE;
    std::vector<engine::AnalyticsEventStore::Row> events;
    std::error_code ec;
    // When the file is absent the list stays empty, and the report is still written and counts as
    // a success.
    if (std::filesystem::exists(file, ec)) {
        events = engine::AnalyticsEventStore::ReadFile(file);
    }
    Project_Valdrum::Analytics::LevelReport(events).Write(std::cout);
    return 0;
}

// The battle's state hash for a recording or a replay. The session watch is taken up at once,
// before any scene loads, in both.
engine::RunRecorder::Hasher StateHasher(engine::Runtime& runtime) {
    auto& watch = runtime.Service<Project_Valdrum::SessionWatch>();
    // The hasher holds references to the runtime and the watch, so it must not be called once the
    // Runtime is gone. In Run and Replay it is declared after the runtime and is therefore
    // destroyed first.
    return [&runtime, &watch] { return Project_Valdrum::BattleStateHasher::Of(runtime, watch); };
}

}  // namespace

int App::Run() {
    const AppOptions& o = options_;
    if (o.help) {
        std::printf("usage: %s\n", AppOptions::Usage());
        return 0;
    }
    if (o.analyticsReport) {
        return PrintAnalyticsReport(o);
    }
    if (o.replay) {
        return Replay(*o.replay);
    }
    engine::Runtime runtime;
    // Without --seed the generator keeps the seed it has; the record header reads it back, so such
    // a run can be replayed too.
    if (o.seed) {
        runtime.GetRandom().Seed(*o.seed);
    }
    ProvidePlatform(runtime, o);
    Project_Valdrum::Game::Setup(runtime, ResourcesFolder(o.resources));

    // Play and self-play open the window; scripts run headless. Without a display self-play
    // runs headless, and play turns into a few sessions of headless self-play. A headless run
    // draws a frame only for a screenshot.
    bool selfPlay = o.selfPlay;
    // Copies, because a missing display can turn play into self-play below while the options stay
    // as given.
    int sessions = o.sessions;
    std::unique_ptr<engine::WindowBackend> window;
    // --headless also holds for self-play: no window is tried, and no "no display" line is
    // printed.
    if (!o.headless && !o.script) {
        std::string whyNot;
        window = engine::WindowBackend::Open(runtime, "Valdrum", whyNot, o.renderer);
        if (window) {
            ProvideSound(runtime);
        }
        if (!window && selfPlay) {
            std::printf("valdrum: no display (%s), so self-play runs headless\n", whyNot.c_str());
        } else if (!window) {
            // Parse leaves sessions at 0 when --self-play is not given, so the count has to be set
            // along with the flag.
            selfPlay = true;
            sessions = SelfPlayRun::DEFAULT_SESSIONS;
            std::printf(
                "valdrum: no display (%s), so the game plays itself headless for %d "
                "sessions\n",
                whyNot.c_str(), sessions);
        }
    }
    engine::OffscreenRenderBackend pictures(runtime, o.renderer);
    // Reads the local selfPlay, so play that became self-play for want of a display gets the
    // self-play step as well. --dt wins over both.
    const double step = o.dt.value_or(selfPlay ? SelfPlayRun::DefaultStep() : PLAY_STEP);
    // With a window the size in use is the window's; --size counts only without one.
    engine::HeadlessBackend backend(runtime, step,
                                    window ? runtime.GetInput().ScreenSize() : o.size);
    if (!window) {
        runtime.Service<engine::ScreenCapture>().SetBackend(&pictures);
    }
    std::unique_ptr<engine::RunRecorder> recorder;
    if (o.record) {
        // Holds what the run really uses, not what was asked for: the changed selfPlay, the chosen
        // step, and whether a window did open.
        const RecordHeader header{.seed = runtime.GetRandom().SeedValue(),
                                  .scene = o.scene,
                                  .selfPlay = selfPlay,
                                  .window = window != nullptr,
                                  .step = step,
                                  .screen = runtime.GetInput().ScreenSize(),
                                  .resources = o.resources,
                                  .lang = runtime.Service<engine::SystemLanguage>().Code()};
        recorder = std::make_unique<engine::RunRecorder>(runtime, *o.record, header.ToJson(),
                                                         StateHasher(runtime));
    }
    // The record ends with the state the run left.
    const auto done = [&recorder] {
        // Every normal return after this point goes through here; an exception skips it.
        if (recorder) {
            recorder->Finish();
        }
        return 0;
    };

    engine::SceneManager& scenes = runtime.GetScenes();
    // With no scenes in the build list nothing is loaded and self-play is passed over, but a
    // script can still run.
    const bool loaded = !scenes.BuildList().empty();
    if (selfPlay && loaded) {
        // SelfPlayRun works on the active scene, so the scene is loaded first. A null window makes
        // it run without pictures.
        scenes.LoadSceneNow(o.scene.value_or(SELF_PLAY_SCENE));
        SelfPlayRun(runtime, backend, window.get()).Run(sessions, std::cout);
        return done();
    }
    if (loaded) {
        o.scene ? scenes.LoadSceneNow(*o.scene) : scenes.LoadSceneNow(0);
    }
    if (o.script) {
        engine::ScriptRunner runner(backend);
        Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
        if (recorder) {
            // Hands the script's steps to the recorder, so that a replay can repeat them without
            // the script file.
            runner.SetStepRecorder([&recorder](const nlohmann::json& s) { recorder->Step(s); });
        }
        runner.RunFile(*o.script);
        return done();
    }
    // Comes after the script branch, since a script does not need a scene to be loaded.
    if (!loaded) {
        std::printf("valdrum: nothing is loaded yet: the game has no scenes\n");
        return done();
    }
    if (window) {
        Project_Valdrum::Game::AddDesktopControls(runtime);
        window->Run();
        return done();
    }
    // Reached only with --headless and neither a script nor self-play; a missing display has
    // become self-play by now.
    std::printf("valdrum: booted scene \"%s\"; without a script a headless run stops here\n",
                scenes.ActiveScene()->Name().c_str());
    return done();
}

int App::Replay(const std::filesystem::path& file) {
    const engine::RunReplay replay = engine::RunReplay::Read(file);
    const RecordHeader run = RecordHeader::Of(replay);
    engine::Runtime runtime;
    // Seed and language are set before the game's set-up, as in Run.
    runtime.GetRandom().Seed(run.seed);
    runtime.Service<engine::SystemLanguage>().SetCode(run.lang);
    // Settings and analytics stay in memory: a replay leaves the player's data alone.
    Project_Valdrum::Game::Setup(runtime, ResourcesFolder(run.resources));
    // A run recorded in the window is replayed without one too, with its recorded step and screen
    // size.
    engine::HeadlessBackend backend(runtime, run.step, run.screen);
    // Made before the scene loads, so the session watch is in place as early as it was when
    // recording.
    const engine::RunRecorder::Hasher hasher = StateHasher(runtime);
    engine::SceneManager& scenes = runtime.GetScenes();
    if (run.selfPlay) {
        scenes.LoadSceneNow(run.scene.value_or(SELF_PLAY_SCENE));
    } else {
        run.scene ? scenes.LoadSceneNow(*run.scene) : scenes.LoadSceneNow(0);
    }
    // Run returns from self-play before it adds the desktop controls, so a self-play record must
    // not get them here, even if it had a window.
    if (run.window && !run.selfPlay) {
        Project_Valdrum::Game::AddDesktopControls(runtime);
    }
    engine::ScriptRunner runner(backend);
    // Registered whatever kind of run was recorded, because the runner is what Play uses to carry
    // out steps.
    Project_Valdrum::Game::RegisterScriptSteps(runtime, runner);
    const engine::RunReplay::Outcome outcome = replay.Play(runtime, runner, hasher);
    // A record that stops early is mentioned in this line but still gives exit code 0.
    std::printf("valdrum: %s: %llu frames replayed, %llu hashes as recorded%s\n",
                file.string().c_str(), static_cast<unsigned long long>(outcome.frames),
                static_cast<unsigned long long>(outcome.hashes),
                outcome.ended ? "" : "; the record ends before its run did");
    return 0;
}

std::string App::ErrorLine(std::exception_ptr error) {
    std::string line;
    // Each turn handles one error and then moves to the one nested in it: "cannot load" holding
    // "no such file" gives "cannot load: no such file". A null pointer gives an empty line.
    while (error) {
        std::exception_ptr next;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            line += (line.empty() ? "" : ": ") + std::string(e.what());
            try {
                // Throws the nested error if there is one; otherwise next stays null and the loop
                // ends.
                std::rethrow_if_nested(e);
            } catch (...) {
                next = std::current_exception();
            }
        } catch (...) {
            // An error that is not a std::exception has no message and cannot be searched for
            // nested ones, so the chain stops here.
            line += line.empty() ? "unknown error" : ": unknown error";
        }
        error = next;
    }
    // A message may contain line breaks of its own; as spaces they keep the promise of one line.
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return line;
}

}  // namespace valdrum
