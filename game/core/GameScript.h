#pragma once

namespace engine {
class Runtime;
class ScriptRunner;
}  // namespace engine

namespace Project_Valdrum {

// The game's steps of a headless script:
//   {"until_clock": S}    frames until the session clock reads at least S seconds, or the
//                         running session ends (at once when no session is running);
//   {"select_unit": "ROAD"} the human takes the first unit type of that bonus, as the unit
//                         selection screen does; waits for the first session if needed;
//   {"dump": "-"}         the state as one line of JSON, to standard output or a file.
class GameScript {
  public:
    // Frames a step may wait for the battle to reach what it waits for; beyond them the
    // script has gone wrong (a pause that is never lifted, say) and ends with an error.
    static constexpr unsigned long long WAIT_FRAMES_MARGIN = 600;

    static void Register(engine::Runtime& runtime, engine::ScriptRunner& runner);
};

}  // namespace Project_Valdrum
