// Keyboard and mouse key codes, numbered as the game's code expects (letters and digits
// are their lower-case character codes, arrows and modifiers above 255), and their names.
#pragma once

#include <string_view>

namespace eng {

enum class KeyCode : int {
    None = 0,
    Backspace = 8, Tab = 9, Clear = 12, Return = 13, Pause = 19, Escape = 27, Space = 32,
    Quote = 39, Comma = 44, Minus = 45, Period = 46, Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59, Equals = 61, LeftBracket = 91, Backslash = 92, RightBracket = 93, BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Numlock = 300, CapsLock, ScrollLock, RightShift, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
    RightCommand = 309, LeftCommand = 310,
    Print = 316, Menu = 319,
    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4,
};

// Highest code plus one; key state tables are this long.
inline constexpr int kKeyCodeCount = 330;

// Lower-case key names: "space", "return", "escape", "left", "right", "up", "down", "a".."z",
// "0".."9", "left shift", "right ctrl", "f1".."f12", "[0]".."[9]" for the keypad, "enter" for
// the keypad's enter key, "mouse 0".."mouse 4". Matching ignores case; unknown names give None.
KeyCode KeyFromName(std::string_view name);
// The canonical name of a code ("" for None or a code without a name).
std::string_view KeyName(KeyCode key);

}  // namespace eng
