/*
 * Feeds SDL events into the Input object as one touch, key states and a screen size. NewFrame must
 * run before a frame's Handle calls, because it carries out a lift held back from the frame
 * before. Mouse and finger share Down, Move and Up; whichever presses first owns the touch until
 * its release, and presses of the other are ignored meanwhile.
 */
#include "engine/sdl/EventInput.h"

#include "engine/input/Input.h"

namespace engine {

// Letters and digits are mapped by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9
// contiguous and in order: SDLK_c becomes A + 2.
KeyCode EventInput::KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        default:
            return KeyCode::None;
    }
}

void EventInput::NewFrame() {
    input_.NewFrame();
    // The lift comes after the input's own NewFrame, so it belongs to the frame now starting. A
    // tap pressed and released in frame 5 is seen down in frame 5 and lifted at the start of frame
    // 6.
    if (liftPending_) {
        input_.Lift();
    }
    liftPending_ = false;
    downThisFrame_ = false;
}

void EventInput::Down(glm::vec2 position) {
    input_.SetTouch(position);
    downThisFrame_ = true;
    // A new press cancels a held-back lift; otherwise press, release, press within one frame would
    // end with the touch lifted while the button is still held.
    liftPending_ = false;
}

void EventInput::Move(glm::vec2 position) {
    input_.SetTouch(position);
}

void EventInput::Up(glm::vec2 position) {
    input_.SetTouch(position);
    // Lifting at once would hide a press from the same frame, so the lift waits for NewFrame. A
    // touch from an earlier frame has been seen and is lifted directly.
    if (downThisFrame_) {
        liftPending_ = true;
    } else {
        input_.Lift();
    }
}

void EventInput::Handle(const SDL_Event& event) {
    const glm::vec2 screen(input_.ScreenSize());
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // Sizes with a zero side are ignored, so the last usable screen size stays in force.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.window.data1 > 0 &&
                event.window.data2 > 0) {
                input_.SetScreenSize({event.window.data1, event.window.data2});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !finger_) {
                mouseDown_ = true;
                Down({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only during a press, so a hovering mouse does not set the touch.
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                Move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Requiring mouseDown_ keeps a release whose press was ignored from lifting the
            // finger's touch.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                mouseDown_) {
                mouseDown_ = false;
                Up({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_FINGERDOWN:
            if (!finger_ && !mouseDown_) {
                finger_ = event.tfinger.fingerId;
                // Fractions are scaled by the current screen size: 0.5 across a screen 1280 wide
                // is pixel 640.
                Down({event.tfinger.x * screen.x, event.tfinger.y * screen.y});
            }
            break;
        case SDL_FINGERMOTION:
            // An empty optional equals no finger id, so this also rejects motion when no finger is
            // tracked, as well as second fingers.
            if (finger_ == event.tfinger.fingerId) {
                Move({event.tfinger.x * screen.x, event.tfinger.y * screen.y});
            }
            break;
        case SDL_FINGERUP:
            if (finger_ == event.tfinger.fingerId) {
                finger_.reset();
                Up({event.tfinger.x * screen.x, event.tfinger.y * screen.y});
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Keys without an engine code are dropped here, so SetKey does not receive
            // KeyCode::None.
            if (const KeyCode key = KeyOf(event.key.keysym.sym); key != KeyCode::None) {
                input_.SetKey(key, event.type == SDL_KEYDOWN);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
