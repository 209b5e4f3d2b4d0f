#pragma once

#include <cstdint>
#include <ostream>

namespace engine {
class HeadlessBackend;
class Runtime;
class WindowBackend;
}  // namespace engine

namespace valdrum {

// Self-play from the command line: the self-play scene, already loaded, runs until `sessions`
// sessions have ended, each reported on a line of `out` as it ends, then the summary table.
// The battle always advances in the headless backend's fixed step; with a window, each picture
// is shown after a sixtieth of a second's worth of those steps, with game time held still while
// the window draws and reads its events.
class SelfPlayRun {
  public:
    // Sessions that `valdrum` plays by itself when it has no display.
    static constexpr int DEFAULT_SESSIONS = 3;

    SelfPlayRun(engine::Runtime& runtime, engine::HeadlessBackend& backend,
                engine::WindowBackend* window);

    // Throws when the scene is not a self-play battle, or when a session does not end in the
    // frames a 300-second battle takes at this step (and as many again).
    void Run(int sessions, std::ostream& out);

    // The unscaled step that makes each frame of self-play a sixtieth of a second of game time.
    static double DefaultStep();

  private:
    std::uint64_t framesPerSessionAtMost() const;

    engine::Runtime& _runtime;
    engine::HeadlessBackend& _backend;
    engine::WindowBackend* _window;
};

}  // namespace valdrum
