#pragma once

namespace engine {

// Keys of a keyboard, for the few desktop shortcuts (screenshots, the menu), and the phone's
// back key.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace,
    LeftControl, RightControl, LeftAlt, RightAlt, LeftShift, RightShift,
    Back,
};
// clang-format on

}  // namespace engine
