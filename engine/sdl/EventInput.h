#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <optional>

#include "engine/input/KeyCode.h"

namespace engine {

class Input;

// Turns the window's events into the engine's input. The left mouse button and the first finger
// down are touch 0: pressing puts the touch down, moving moves it while it is down, releasing
// lifts it. The mouse that SDL makes up from a finger is ignored, so a tap counts once. Finger
// positions come in fractions of the window and become pixels of the screen size. A change of
// the window's size is the screen's new size; the keys of KeyCode are held and pressed.
// A touch put down and lifted between two frames still stays down for one frame, so that a
// quick tap is seen.
class EventInput {
  public:
    explicit EventInput(Input& input) : input_(input) {}

    // Before the events of a frame: ends a quick tap of the frame before, and the key presses.
    void NewFrame();
    void Handle(const SDL_Event& event);
    // The window was closed.
    bool QuitRequested() const { return quit_; }

    // The engine's key for an SDL key; KeyCode::None for keys the game has no use for.
    static KeyCode KeyOf(SDL_Keycode key);

  private:
    void Down(glm::vec2 position);
    void Move(glm::vec2 position);
    void Up(glm::vec2 position);

    Input& input_;
    bool mouseDown_ = false;
    // The touch went down since the last NewFrame, and came up again if liftPending_.
    bool downThisFrame_ = false;
    bool liftPending_ = false;
    std::optional<SDL_FingerID> finger_;
    bool quit_ = false;
};

}  // namespace engine
