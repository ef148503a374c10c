/*
 * Produces the text shown for controls in two ways. Binding names come from the action's display
 * name, are shortened by a table of replacements and then cut to label length. Face button names
 * come from a glyph table picked by the kind of device, which is worked out from the device's name
 * at each call, so a changed inputDevice shows in the next label asked for.
 */
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "input/GamepadManager.h"

namespace {

// Control names shortened to fit a button label, applied in this order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kShortNames{{
    {"Left Stick Left", "LS Left"},
    {"Left Stick Right", "LS Right"},
    {"LeftStickLeft", "LS Left"},
    {"LeftStickRight", "LS Right"},
    {"RightStick", "RS "},
    {"Right Trigger", "RT"},
    {"Left Trigger", "LT"},
    {"RightTrigger", "RT"},
    {"LeftTrigger", "LT"},
    {"Left Bumper", "LB"},
    {"Right Bumper", "RB"},
    {"LeftBumper", "LB"},
    {"RightBumper", "RB"},
    {"Alt Control ", ""},
    {"Graphic", "Gr"},
    {"Control", "Ctrl"},
    {"  ", " "},
}};

constexpr size_t kLongestName = 11;

// Glyphs of the face buttons Action1 to Action4, by the kind of player 1's device.
enum class DeviceKind { Keyboard, PlayStation, Xbox, Other };

using Glyphs = std::array<const char*, 4>;
// Each glyph table is indexed 0 to 3 for Action1 to Action4, so the order of its entries matters.
// The color tags are part of the text and need a label that understands them.
constexpr Glyphs kButtonNamesGeneric{"ACTION1", "ACTION2", "ACTION3", "ACTION4"};
constexpr Glyphs kButtonNamesPlayStation{"<color=#0033FFFF>(X)</color>", "<color=#FF3300FF>(O)</color>", "(SQUARE)",
                                         "(TRIANGLE)"};
constexpr Glyphs kButtonNamesXbox{"<color=#00FF00FF>(A)</color>", "<color=#FF3300FF>(B)</color>",
                                  "<color=#FF3300FF>(X)</color>", "<color=#FF9900FF>(Y)</color>"};
constexpr Glyphs kButtonNamesKeyboard{"<color=#00FF00FF>ENTER</color>", "<color=#FF3300FF>ESC</color>", "SPACE",
                                      "[E]"};
// These keys match KBBoost, KBCompass, KBHandbrake and KBNudge, in that order; if one of those
// keys changes, its label here must change too.
constexpr Glyphs kButtonNamesKeyboardInGame{"<color=#00FF00FF>Left Shift</color>", "<color=#00FF00FF>[E]</color>",
                                            "<color=#00FF00FF>SPACE</color>", "<color=#00FF00FF>[Q]</color>"};

bool containsAny(const std::string& name, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

// Decided on the device's name, with exact-case tests in this order.
DeviceKind kindOf(const eng::Gamepad* device) {
    // No device means the player is on the keyboard, and so does a device whose name contains
    // "None" further down.
    if (!device) return DeviceKind::Keyboard;
    const std::string& name = device->name();
    if (containsAny(name, {"PlayStation", "PLAYSTATION", "Playstation", "playstation"})) return DeviceKind::PlayStation;
    if (containsAny(name, {"XBox", "XBOX", "Xbox", "xbox"})) return DeviceKind::Xbox;
    if (containsAny(name, {"None"})) return DeviceKind::Keyboard;
    return DeviceKind::Other;
}

std::string glyph(int buttonIndex, const eng::Gamepad* device, const Glyphs& keyboard) {
    // An index above 3 gets a neutral word and a negative one is treated as 0, so the array
    // lookups below stay in range.
    if (buttonIndex > 3) return "BUTTON";
    if (buttonIndex < 0) buttonIndex = 0;
    switch (kindOf(device)) {
        case DeviceKind::Keyboard: return keyboard[static_cast<size_t>(buttonIndex)];
        case DeviceKind::PlayStation: return kButtonNamesPlayStation[static_cast<size_t>(buttonIndex)];
        case DeviceKind::Xbox: return kButtonNamesXbox[static_cast<size_t>(buttonIndex)];
        case DeviceKind::Other: break;
    }
    return kButtonNamesGeneric[static_cast<size_t>(buttonIndex)];
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains its own search
    // word cannot loop. The search word itself must not be empty, as an empty one matches
    // everywhere and would never end.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::string GamepadManager::getBindingName(int actionIndex, int bindingIndex) const {
    input::PlayerAction* action = playerAction(actionIndex);
    // A missing action or an index out of range gives "N/A", which passes through the shortening
    // and the cut unchanged.
    std::string name = action && bindingIndex >= 0 && bindingIndex < action->bindingCount()
                           ? action->bindings()[bindingIndex].displayName()
                           : "N/A";
    name = shortControlName(std::move(name));
    // The cut comes after shortening, so that names which can be abbreviated lose less. "Right
    // Arrow Key" has no entry in the table and ends as "Right Arrow", 11 characters.
    if (name.size() > kLongestName) name.resize(kLongestName);
    return name;
}

std::string GamepadManager::shortControlName(std::string name) {
    // Table order matters: "Alt Control " is removed before "Control" becomes "Ctrl", or it would
    // no longer match. The double space goes last because "RightStick Up" first becomes "RS" with
    // two spaces before "Up".
    for (const auto& [from, to] : kShortNames) replaceAll(name, from, to);
    return name;
}

std::string GamepadManager::padGlyph(int buttonIndex) const {
    // The generic names stand in for the keyboard set, so with no device index 0 reads "ACTION1"
    // and not a key.
    return glyph(buttonIndex, inputDevice, kButtonNamesGeneric);
}

std::string GamepadManager::CtrlDependentButtonName(int buttonIndex) const {
    return glyph(buttonIndex, inputDevice, kButtonNamesKeyboard);
}

std::string GamepadManager::CtrlDependentButtonNameInGame(int buttonIndex) const {
    return glyph(buttonIndex, inputDevice, kButtonNamesKeyboardInGame);
}

std::string GamepadManager::CtrlDependentContinueButtonName() const {
    switch (kindOf(inputDevice)) {
        case DeviceKind::Keyboard: return "[SPACE]";
        case DeviceKind::PlayStation: return "(X)";
        case DeviceKind::Xbox: return "(A)";
        case DeviceKind::Other: break;
    }
    return "(ACTION1)";
}
