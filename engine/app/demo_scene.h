// The demo scene "demo": lit boxes, a text with colour tags, particles, lines and a second
// camera. The app starts in it until the game's own start scene exists.
#pragma once

namespace eng::app {

void RegisterDemoScene();

// Where the demo puts things, for the real-window test.
struct DemoLayout {
    static constexpr float clear[3] = {0.10f, 0.12f, 0.20f};   // main camera background
    static constexpr float boxColor[3] = {0.90f, 0.20f, 0.15f};  // the lit red box
};

}  // namespace eng::app
