// The keyboard, mouse, touches and the two virtual buttons "Submit" and "Cancel", read the
// way the game's per-frame code asks: held now, went down this frame, went up this frame.
//
// State changes (from SDL events or the scripted source) are collected between frames and
// applied at the start of the next engine frame, so "down this frame" is true for exactly
// one frame and every component of a frame sees the same state.
// Positions are in pixels from the bottom-left corner of the screen.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "engine/devices/keycode.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position;        // pixels from the bottom-left corner
    Vector2 deltaPosition;   // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 1;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name (see KeyFromName); an unknown name gives false and logs one line per name.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();       // any key or mouse button held
    static bool anyKeyDown();   // any key or mouse button went down this frame
    // Keys and mouse buttons that went down this frame, in arrival order (for binding listening).
    static std::span<const KeyCode> keysDownThisFrame();

    // Mouse buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();      // z is 0
    static Vector2 mouseScrollDelta();   // wheel movement this frame, y positive away from the user

    // Touches in the platform's order (the order the fingers went down). A finger that is
    // lifted reports Ended for one frame and is gone the frame after.
    static int touchCount();
    static Touch GetTouch(int index);    // out of range: a Canceled touch with fingerId -1
    static std::span<const Touch> touches();

    // Virtual buttons: "Submit" is Return, the keypad's Enter, Space or Action1 of any pad;
    // "Cancel" is Escape or Action2 of any pad. Other names give false and log one line per name.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

}  // namespace eng
