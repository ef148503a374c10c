/*
 * Runs the game's immediate-mode GUI once per pass, drawn through Dear ImGui when there is a
 * window and without drawing otherwise. Both kinds of pass go through beginPass, Engine::RunGui
 * and endPass, and the GUI calls made in between share one PassState. Controls record their
 * captions and buttons answer to presses queued by text, so a run without a window can still read
 * and operate the GUI.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "engine/core/engine.h"
#include "engine/gui/gui_pass.h"

namespace eng {

Color GUI::color{1, 1, 1, 1};
int GUI::fontSize = 0;

namespace gui {
namespace {
// Presses wait in pressed until a pass moves them to pressedNow, and captions become lastCaptions
// when the pass ends. The panels and the texture resolver outlive passes and resets.
struct PassState {
    bool windowed = false;
    bool drawing = false;
    int nextId = 0;
    std::vector<std::string> pressed, pressedNow;
    std::vector<std::string> captions, lastCaptions;
    std::vector<std::function<void()>> panels;
    std::function<void*(const void*)> textures;
};
PassState& ps() {
    static PassState s;
    return s;
}

// Multiplies by the current GUI::color, then clamps and rounds each channel to a byte: 0.5 gives
// 128, and anything above 1 gives 255.
ImU32 tint(Color c) {
    Color t = c * GUI::color;
    auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(b(t.r), b(t.g), b(t.b), b(t.a));
}
float textSize() { return GUI::fontSize > 0 ? static_cast<float>(GUI::fontSize) : ImGui::GetFontSize(); }

// Text wraps at the rectangle's width, and the measured height includes the wrapped lines, so
// centring holds for several lines too.
void drawCentredText(const Rect& r, std::string_view text, bool centred) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    float size = textSize();
    ImFont* font = ImGui::GetFont();
    const char* b = text.data();
    const char* e = b + text.size();
    ImVec2 ext = font->CalcTextSizeA(size, r.width, r.width, b, e);
    ImVec2 at{r.x, r.y};
    if (centred) at = {r.x + (r.width - ext.x) / 2, r.y + (r.height - ext.y) / 2};
    dl->AddText(font, size, at, tint(Color::white()), b, e, r.width);
}

void beginPass(bool drawing) {
    PassState& s = ps();
    s.drawing = drawing;
    s.nextId = 0;
    s.captions.clear();
    // Presses are taken over once at the start, so one queued while the pass runs waits for the
    // next pass. Colour and font size are reset below so that one pass can't leak its settings
    // into the next.
    s.pressedNow.swap(s.pressed);
    s.pressed.clear();
    GUI::color = Color::white();
    GUI::fontSize = 0;
}

// Swapping only here means that LastCaptions shows a finished pass, never a half-filled list.
// Presses that matched no button are dropped.
void endPass() {
    PassState& s = ps();
    s.lastCaptions.swap(s.captions);
    s.pressedNow.clear();
    s.drawing = false;
}

// Runs OnGUI without drawing in runs that have no window.
class HeadlessGuiModule final : public EngineModule {
public:
    int moduleOrder() const override { return 200; }
    void endFrame() override {
        // A windowed run has its pass in RunDrawnPass; without this check the GUI code would run a
        // second time.
        if (ps().windowed) return;
        beginPass(false);
        Engine::RunGui();
        endPass();
    }
    void reset() override {
        ps().pressed.clear();
        ps().lastCaptions.clear();
    }
};
[[maybe_unused]] const bool registered = [] {
    Engine::AddModule(new HeadlessGuiModule());
    return true;
}();
}  // namespace

void SetWindowed(bool windowed) { ps().windowed = windowed; }
bool Windowed() { return ps().windowed; }
void AddDeveloperPanel(std::function<void()> panel) { ps().panels.push_back(std::move(panel)); }
void SetTextureResolver(std::function<void*(const void*)> resolver) { ps().textures = std::move(resolver); }

// ImGui's buttons need a window to live in, so the pass opens an invisible one that covers the
// display.
void RunDrawnPass() {
    beginPass(true);
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##game gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoFocusOnAppearing);
    Engine::RunGui();
    ImGui::End();
    endPass();
}

void RunDeveloperPanels() {
    for (auto& p : ps().panels) p();
}

}  // namespace gui

// A queued press matches by exact text and isn't used up, so every button with that caption
// reports a click in the same pass.
bool GUI::Button(const Rect& r, std::string_view text) {
    auto& s = gui::ps();
    s.captions.emplace_back(text);
    bool clicked = std::find(s.pressedNow.begin(), s.pressedNow.end(), text) != s.pressedNow.end();
    if (!s.drawing) return clicked;
    // Ids follow call order, which lets buttons with equal captions stay distinct.
    ImGui::PushID(s.nextId++);
    ImGui::SetCursorScreenPos({r.x, r.y});
    ImGui::SetWindowFontScale(gui::textSize() / ImGui::GetFontSize() * ImGui::GetIO().FontGlobalScale);
    std::string label(text);
    // ImGui hides everything from "##" on but still uses it for the id, so an empty caption works
    // too.
    label += "##b";
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(gui::tint(Color::white())));
    // ImGui's button comes first in the expression, so it is drawn even when a queued press has
    // already set clicked.
    clicked = ImGui::Button(label.c_str(), {r.width, r.height}) || clicked;
    ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopID();
    return clicked;
}

void GUI::Label(const Rect& r, std::string_view text) {
    auto& s = gui::ps();
    s.captions.emplace_back(text);
    if (s.drawing) gui::drawCentredText(r, text, false);
}

void GUI::Box(const Rect& r, std::string_view text) {
    auto& s = gui::ps();
    if (!text.empty()) s.captions.emplace_back(text);
    if (!s.drawing) return;
    ImGui::GetForegroundDrawList()->AddRectFilled({r.x, r.y}, {r.xMax(), r.yMax()}, gui::tint({0, 0, 0, 0.6f}), 4);
    // The title is centred in a strip along the top edge, not in the whole box.
    if (!text.empty()) gui::drawCentredText(Rect{r.x, r.y + 2, r.width, gui::textSize() + 4}, text, true);
}

void GUI::DrawRect(const Rect& r, Color c) {
    if (!gui::ps().drawing) return;
    ImGui::GetForegroundDrawList()->AddRectFilled({r.x, r.y}, {r.xMax(), r.yMax()}, gui::tint(c));
}

void GUI::DrawTexture(const Rect& r, const TexturePtr& texture) {
    auto& s = gui::ps();
    if (!s.drawing || !texture || !s.textures) return;
    // The texture coordinates run from v = 1 at the top to v = 0 at the bottom, which flips the
    // image vertically.
    if (void* id = s.textures(texture.get()))
        ImGui::GetForegroundDrawList()->AddImage(id, {r.x, r.y}, {r.xMax(), r.yMax()}, {0, 1}, {1, 0},
                                                 gui::tint(Color::white()));
}

void GUI::PressButton(std::string_view text) { gui::ps().pressed.emplace_back(text); }

const std::vector<std::string>& GUI::LastCaptions() { return gui::ps().lastCaptions; }

}  // namespace eng
