#include <array>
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

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::string GamepadManager::getBindingName(int actionIndex, int bindingIndex) const {
    input::PlayerAction* action = playerAction(actionIndex);
    std::string name = action && bindingIndex >= 0 && bindingIndex < action->bindingCount()
                           ? action->bindings()[bindingIndex].displayName()
                           : "N/A";
    for (const auto& [from, to] : kShortNames) replaceAll(name, from, to);
    if (name.size() > kLongestName) name.resize(kLongestName);
    return name;
}
