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
//   {"dump": "-"}         the state as one line of JSON, to standard output or a file;
//   {"tap": "Mill"}       a frame with touch 0 down over that control point where the game
//                         camera shows it, then a frame with it lifted;
//   {"swipe": ["HomeCastle", "Mill"]} touch 0 down over the first point, SWIPE_FRAMES frames
//                         moving it evenly to the second, then a frame with it lifted;
//   {"hold": "Mill"}      a frame with touch 0 down over that control point, pressed there or
//                         moved there; it stays down (lift it with {"lift": true});
//   {"percent": 0.5}      the share of a garrison a swipe sends, set as the percentage buttons
//                         set it;
//   {"menu": "open"}      presses the menu button ("open") or the menu's button that closes it
//                         ("close"), switches the music ("music") or surrenders ("surrender");
//   {"next": true}        presses the result screen's button to the next battle.
//   {"click": "UI/HUD/.../UpgradeButton"} a frame with touch 0 down at the centre of the button
//                         at that object path (ObjectPath) where the interface shows it, then a
//                         frame with it lifted; a button that is missing, inactive, off the
//                         screen or covered by another widget fails the step.
// Taps and swipes go through the engine's input, as a finger's would, and begin with touch 0
// up; the screens' steps click the button on the screen that does it, as a tap on it would.
// Points are named as the state dump names them.
class GameScript {
  public:
    // Frames of a swipe's move from the first point to the second.
    static constexpr int SWIPE_FRAMES = 4;

    // Frames a step may wait for the battle to reach what it waits for; beyond them the
    // script has gone wrong (a pause that is never lifted, say) and ends with an error.
    static constexpr unsigned long long WAIT_FRAMES_MARGIN = 600;

    static void Register(engine::Runtime& runtime, engine::ScriptRunner& runner);
};

}  // namespace Project_Valdrum
