/*
 * Hand-built SDL events go through the mapper, and the tests then read the touches, keys and
 * screen size it left in the Input. The helpers fill in only the event fields that these tests
 * need. Each call of Frame starts a new frame and delivers its events in list order, so a test is
 * a series of frames with reads between them. The Input and the mapper are shared by the frames of
 * one test, so a finger or button that went down stays down until a later frame lifts it.
 */
#include "engine/sdl/EventInput.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the type may be filled; writing
    // both would overlay one with the other. The button argument is therefore dropped for motion.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, not as pixels: on the fixture's 720 x
// 1280 screen, x = 0.5 means pixel 360.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

class EventInputTest : public ::testing::Test {
  protected:
    EventInputTest() { input.SetScreenSize({720, 1280}); }

    // One frame: its events, then what the game would read.
    void Frame(std::initializer_list<SDL_Event> events) {
        // This has to come before the events, and it runs for an empty list too: Frame({}) is how
        // a test lets a held-back release take effect.
        mapper.NewFrame();
        for (const SDL_Event& e : events) {
            mapper.Handle(e);
        }
    }

    // Declared before the mapper, which is constructed from it; members are initialised in the
    // order of their declaration.
    engine::Input input;
    engine::EventInput mapper{input};
};

TEST_F(EventInputTest, TheLeftMouseButtonIsTouchZero) {
    Frame({Mouse(SDL_MOUSEMOTION, 5, 5)});
    EXPECT_EQ(input.TouchCount(), 0) << "moving without a button is no touch";
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.TouchPosition(), glm::vec2(100, 200));
    Frame({Mouse(SDL_MOUSEMOTION, 130, 260)});
    EXPECT_EQ(input.TouchPosition(), glm::vec2(130, 260));
    // The press carries position (0, 0), so a mapper that overlooked which button it was would
    // move the touch there.
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_RIGHT)});
    EXPECT_EQ(input.TouchPosition(), glm::vec2(130, 260)) << "other buttons do nothing";
    Frame({Mouse(SDL_MOUSEBUTTONUP, 140, 270)});
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.TouchPosition(), glm::vec2(140, 270)) << "the last known position stays";
}

TEST_F(EventInputTest, AFingerIsTouchZeroInPixelsAndItsMadeUpMouseIsIgnored) {
    // The finger lands at 0.5 * 720 = 360 and 0.25 * 1280 = 320. SDL_TOUCH_MOUSEID marks a mouse
    // event that SDL derived from a touch; if it were read, the position would become (1, 1).
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
           Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.TouchPosition(), glm::vec2(360, 320));
    Frame({Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f)});
    EXPECT_EQ(input.TouchPosition(), glm::vec2(360, 320)) << "a second finger is not read";
    Frame({Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
           Mouse(SDL_MOUSEMOTION, 2, 2, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(input.TouchPosition(), glm::vec2(180, 640));
    Frame({Finger(SDL_FINGERUP, 8, 0.9f, 0.9f)});
    EXPECT_EQ(input.TouchCount(), 1) << "the other finger's lift leaves touch 0 down";
    Frame(
        {Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 2, 2, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(EventInputTest, AQuickTapWithinOneFrameIsDownForThatFrame) {
    // Both events arrive before the game reads anything. The touch must still count as down for
    // this frame, though its position is already that of the release, and it ends with the next
    // NewFrame.
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 50, 60), Mouse(SDL_MOUSEBUTTONUP, 52, 61)});
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.TouchPosition(), glm::vec2(52, 61));
    Frame({});
    EXPECT_EQ(input.TouchCount(), 0);
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_EQ(input.TouchCount(), 1);
    Frame({});
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(EventInputTest, TheWindowsSizeIsTheScreensAndFingersFollowIt) {
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 540;
    resize.window.data2 = 960;
    // The resize comes first in the same frame, so the finger is scaled by the new size: 0.5 * 540
    // = 270 and 0.5 * 960 = 480, where the old size would give (360, 640).
    Frame({resize, Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_EQ(input.ScreenSize(), glm::ivec2(540, 960));
    EXPECT_EQ(input.TouchPosition(), glm::vec2(270, 480));
}

TEST_F(EventInputTest, KeysAndTheWindowsClose) {
    Frame({Key(SDL_KEYDOWN, SDLK_1), Key(SDL_KEYDOWN, SDLK_LCTRL), Key(SDL_KEYDOWN, SDLK_F5)});
    EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::Alpha1));
    EXPECT_TRUE(input.GetKey(engine::KeyCode::LeftControl));
    // The release must clear both the held state and the pressed-this-frame state of the key.
    Frame({Key(SDL_KEYUP, SDLK_1)});
    EXPECT_FALSE(input.GetKey(engine::KeyCode::Alpha1));
    EXPECT_FALSE(input.GetKeyDown(engine::KeyCode::Alpha1));
    EXPECT_FALSE(mapper.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Frame({quit});
    EXPECT_TRUE(mapper.QuitRequested());

    // KeyOf is called on the class, without a mapper. A key that has no counterpart in KeyCode
    // gives None.
    EXPECT_EQ(engine::EventInput::KeyOf(SDLK_s), engine::KeyCode::S);
    EXPECT_EQ(engine::EventInput::KeyOf(SDLK_3), engine::KeyCode::Alpha3);
    EXPECT_EQ(engine::EventInput::KeyOf(SDLK_ESCAPE), engine::KeyCode::Escape);
    EXPECT_EQ(engine::EventInput::KeyOf(SDLK_AC_BACK), engine::KeyCode::Back);
    EXPECT_EQ(engine::EventInput::KeyOf(SDLK_F1), engine::KeyCode::None);
}

}  // namespace
