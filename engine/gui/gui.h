// The immediate-mode GUI that components draw from OnGUI: rectangles in screen pixels from
// the top-left corner, drawn over the frame through Dear ImGui. Headless runs call OnGUI
// too; nothing is drawn, and buttons report clicks only when a test presses them with
// PressButton.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace eng {

class GUI {
public:
    // True in the GUI pass in which the button was clicked.
    static bool Button(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text);
    static void Box(const Rect& rect, std::string_view text = {});
    // A filled rectangle in `color` times GUI::color (fades, bars).
    static void DrawRect(const Rect& rect, Color color);
    static void DrawTexture(const Rect& rect, const TexturePtr& texture);

    // Tint of what follows, and the text size in pixels (0: the default).
    static Color color;
    static int fontSize;

    // Headless and tests: the next GUI pass reports a click on the button with this caption.
    static void PressButton(std::string_view text);
    // Captions drawn in the last GUI pass (buttons and labels), for tests.
    static const std::vector<std::string>& LastCaptions();
};

}  // namespace eng
