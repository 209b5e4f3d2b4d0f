#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

// Touch input as the game reads it: how many touches are down and where the first one is, in
// screen pixels (x right, y down). A backend or a script feeds it before each frame. Keys are
// there for the few desktop shortcuts; a headless run has none down.
class Input {
  public:
    int TouchCount() const { return touchCount_; }
    // Position of touch 0; the last known one when no touch is down.
    glm::vec2 TouchPosition() const { return position_; }

    void SetTouch(glm::vec2 position) {
        touchCount_ = 1;
        position_ = position;
    }
    void Lift() { touchCount_ = 0; }

    glm::ivec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

    // Held down now.
    bool GetKey(KeyCode key) const { return held_.test(Index(key)); }
    // Went down since the backend's last NewFrame.
    bool GetKeyDown(KeyCode key) const { return pressed_.test(Index(key)); }
    void SetKey(KeyCode key, bool down) {
        if (down && !held_.test(Index(key))) {
            pressed_.set(Index(key));
        }
        held_.set(Index(key), down);
    }
    // The backend calls this before it feeds a frame's events: presses last one frame.
    void NewFrame() { pressed_.reset(); }

    // All that a frame reads, as a recording keeps it and a replay gives it back.
    struct State {
        int touchCount = 0;
        glm::vec2 position{0.0f};
        glm::ivec2 screenSize{720, 1280};
        std::uint64_t held = 0;     // bit k: the key of value k
        std::uint64_t pressed = 0;  // bit k: the key of value k went down this frame

        bool operator==(const State&) const = default;
    };
    State GetState() const {
        return {touchCount_, position_, screenSize_, held_.to_ullong(), pressed_.to_ullong()};
    }
    void SetState(const State& state) {
        touchCount_ = state.touchCount;
        position_ = state.position;
        screenSize_ = state.screenSize;
        held_ = std::bitset<kKeys>(state.held);
        pressed_ = std::bitset<kKeys>(state.pressed);
    }

  private:
    static constexpr std::size_t kKeys = 64;
    static_assert(static_cast<std::size_t>(KeyCode::F3) < kKeys);
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

    int touchCount_ = 0;
    glm::vec2 position_{0.0f};
    glm::ivec2 screenSize_{720, 1280};
    std::bitset<kKeys> held_;
    std::bitset<kKeys> pressed_;
};

}  // namespace engine
