// The GUI pass that runs OnGUI each frame: drawn through Dear ImGui when the app has a
// window, or run without drawing in headless runs (the module does that by itself).
// Engine-internal; the app drives the drawn form.
#pragma once

#include <functional>

namespace eng::gui {

// The app has set up ImGui on its window; the headless pass stops.
void SetWindowed(bool windowed);
bool Windowed();
// Inside an ImGui frame: runs every OnGUI.
void RunDrawnPass();
// Sections of the app's developer panel, drawn inside its window while it is shown (F1).
void AddDeveloperPanel(std::function<void()> panel);
void RunDeveloperPanels();
// How DrawTexture finds the GL name of a texture (set by the GL side).
void SetTextureResolver(std::function<void*(const void* texture)> resolver);

}  // namespace eng::gui
