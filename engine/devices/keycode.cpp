/*
 * Translates between key codes and their text names. One table, indexed by the numeric code, is
 * built on first use and shared by both directions: KeyName indexes straight into it, while
 * KeyFromName scans it and then tries the alternative spellings. Those aliases are accepted as
 * input only, so KeyName never returns one.
 */
#include "engine/devices/keycode.h"

#include <array>
#include <string>

#include "engine/devices/device_state.h"

namespace eng {
namespace {

struct Named {
    KeyCode key;
    const char* name;
};

// Letters, digits, keypad digits, F keys and mouse buttons are built from their ranges;
// the rest are listed.
constexpr Named kNamed[] = {
    {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"}, {KeyCode::Clear, "clear"},
    {KeyCode::Return, "return"}, {KeyCode::Pause, "pause"}, {KeyCode::Escape, "escape"},
    {KeyCode::Space, "space"}, {KeyCode::Quote, "'"}, {KeyCode::Comma, ","}, {KeyCode::Minus, "-"},
    {KeyCode::Period, "."}, {KeyCode::Slash, "/"}, {KeyCode::Semicolon, ";"}, {KeyCode::Equals, "="},
    {KeyCode::LeftBracket, "["}, {KeyCode::Backslash, "\\"}, {KeyCode::RightBracket, "]"},
    {KeyCode::BackQuote, "`"}, {KeyCode::Delete, "delete"}, {KeyCode::KeypadPeriod, "[.]"},
    {KeyCode::KeypadDivide, "[/]"}, {KeyCode::KeypadMultiply, "[*]"}, {KeyCode::KeypadMinus, "[-]"},
    {KeyCode::KeypadPlus, "[+]"}, {KeyCode::KeypadEnter, "enter"}, {KeyCode::KeypadEquals, "equals"},
    {KeyCode::UpArrow, "up"}, {KeyCode::DownArrow, "down"}, {KeyCode::RightArrow, "right"},
    {KeyCode::LeftArrow, "left"}, {KeyCode::Insert, "insert"}, {KeyCode::Home, "home"}, {KeyCode::End, "end"},
    {KeyCode::PageUp, "page up"}, {KeyCode::PageDown, "page down"}, {KeyCode::Numlock, "numlock"},
    {KeyCode::CapsLock, "caps lock"}, {KeyCode::ScrollLock, "scroll lock"}, {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftShift, "left shift"}, {KeyCode::RightControl, "right ctrl"},
    {KeyCode::LeftControl, "left ctrl"}, {KeyCode::RightAlt, "right alt"}, {KeyCode::LeftAlt, "left alt"},
    {KeyCode::RightCommand, "right cmd"}, {KeyCode::LeftCommand, "left cmd"}, {KeyCode::Print, "print"},
    {KeyCode::Menu, "menu"},
};

// Other spellings scripts use for the same keys.
constexpr Named kAliases[] = {
    {KeyCode::LeftControl, "left control"}, {KeyCode::RightControl, "right control"},
    {KeyCode::Escape, "esc"}, {KeyCode::KeypadEnter, "keypad enter"},
};

// The static local is filled on the first call, so it is ready even if another static initialiser
// asks for a name. Codes without a name keep an empty string, which KeyFromName has to skip.
const std::array<std::string, kKeyCodeCount>& names() {
    static const std::array<std::string, kKeyCodeCount> table = [] {
        std::array<std::string, kKeyCodeCount> t;
        // Letter and digit codes equal their character codes, so 'a' fills slot 97 directly.
        for (char c = 'a'; c <= 'z'; ++c) t[static_cast<int>(c)] = std::string(1, c);
        for (char c = '0'; c <= '9'; ++c) t[static_cast<int>(c)] = std::string(1, c);
        for (int i = 0; i < 10; ++i) t[static_cast<int>(KeyCode::Keypad0) + i] = "[" + std::to_string(i) + "]";
        // The name counts from one while the offset counts from zero: i = 11 fills slot 293 with
        // "f12".
        for (int i = 0; i < 12; ++i) t[static_cast<int>(KeyCode::F1) + i] = "f" + std::to_string(i + 1);
        for (int i = 0; i < 5; ++i) t[static_cast<int>(KeyCode::Mouse0) + i] = "mouse " + std::to_string(i);
        for (const Named& n : kNamed) t[static_cast<int>(n.key)] = n.name;
        return t;
    }();
    return table;
}

}  // namespace

// Canonical names are tried before aliases. None is the answer both for an empty name and for one
// that matches nothing.
KeyCode KeyFromName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    const auto& table = names();
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (!table[i].empty() && devices::SameName(name, table[i])) return static_cast<KeyCode>(i);
    for (const Named& n : kAliases)
        if (devices::SameName(name, n.name)) return n.key;
    return KeyCode::None;
}

// The view points into the static table, so it stays valid after the call. The range check also
// keeps arbitrary integers cast to KeyCode from indexing outside it.
std::string_view KeyName(KeyCode key) {
    int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return {};
    return names()[i];
}

}  // namespace eng
