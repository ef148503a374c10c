// The photo-mode camera's controls: a key and a pad control each, read from 0 to 1 (or -1 to
// 1), and named for the photo guide from the same table so the guide never names a control
// that does not work.
#include <algorithm>
#include <array>

#include "game/MyUtils.h"
#include "input/GamepadManager.h"
#include "input/binding.h"

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::KeyCode;
using input::Binding;
using Control = GamepadManager::PhotoControl;

namespace {

struct PhotoBindings {
    Binding key, pad;
};

const std::array<PhotoBindings, static_cast<size_t>(Control::Count)>& photoControls() {
    static const std::array<PhotoBindings, static_cast<size_t>(Control::Count)> table{{
        {Binding::Key(KeyCode::W), Binding::Axis(GamepadAxis::LeftStickY, 1)},
        {Binding::Key(KeyCode::S), Binding::Axis(GamepadAxis::LeftStickY, -1)},
        {Binding::Key(KeyCode::A), Binding::Axis(GamepadAxis::LeftStickX, -1)},
        {Binding::Key(KeyCode::D), Binding::Axis(GamepadAxis::LeftStickX, 1)},
        {Binding::Key(KeyCode::E), Binding::Axis(GamepadAxis::RightTrigger, 1)},
        {Binding::Key(KeyCode::Q), Binding::Axis(GamepadAxis::LeftTrigger, 1)},
        // Leaving is the menus' cancel and hiding the guide the top face button; those
        // presses are read where they act, these two only name them.
        {Binding::Key(KeyCode::Escape), Binding::Pad(GamepadButton::Action2)},
        {Binding::Key(KeyCode::Backspace), Binding::Pad(GamepadButton::Action4)},
    }};
    return table;
}

const PhotoBindings* bindingsOf(Control c) {
    const size_t i = static_cast<size_t>(c);
    return i < photoControls().size() ? &photoControls()[i] : nullptr;
}

}  // namespace

float GamepadManager::photoValue(Control c) const {
    const PhotoBindings* b = bindingsOf(c);
    return b ? std::max(b->key.value(nullptr), b->pad.value(slot(0))) : 0.0f;
}

std::string GamepadManager::getPhotoControlName(Control c, int bindingIndex) const {
    const PhotoBindings* b = bindingsOf(c);
    if (!b || bindingIndex < 0 || bindingIndex > 1) return "N/A";
    const Binding& bound = bindingIndex == 0 ? b->key : b->pad;
    if (bound.kind == input::BindingKind::PadButton && bound.control <= static_cast<int>(GamepadButton::Action4))
        return padGlyph(bound.control);
    return MyUtils::ToUpper(shortControlName(bound.displayName()));
}

float GamepadManager::PhotoModeMoveForward() const { return photoValue(Control::Forward); }
float GamepadManager::PhotoModeMoveBackward() const { return photoValue(Control::Backward); }

float GamepadManager::PhotoModeRotate() const {
    return std::clamp(photoValue(Control::Right) - photoValue(Control::Left), -1.0f, 1.0f);
}

float GamepadManager::PhotoModeVertical() const {
    return std::clamp(photoValue(Control::Up) - photoValue(Control::Down), -1.0f, 1.0f);
}
