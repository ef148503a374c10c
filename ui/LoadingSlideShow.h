// The loading screen's slide show of the controls: a slide every `delay` seconds with a
// "(slide/slides)" counter and, once every slide has been seen, a blinking skip hint. It runs
// the first ten times a loading screen opens, and in practice mode; otherwise it presses its
// button at once (which lets the level in as soon as it is loaded) or shows one of two object
// sets instead.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class ButtonScriptCS;

class LoadingSlideShow : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;   // the counter, optional
    std::vector<eng::Handle<eng::GameObject>> slides;
    int current = 0;                      // slides shown in this cycle
    float delay = 2;
    bool loop = true;
    eng::Handle<ButtonScriptCS> nappi;
    eng::Handle<eng::TextMesh> guideText;   // the skip hint, optional
    std::string cacheLang = "TAP HERE TO SKIP";
    std::string cacheCol = "#F2093EFF";
    bool blinkCol = false;
    float nextFlicker = 0;
    float flickerRate = 0.075f;
    std::vector<std::string> m_Colors = {"#2BC5FFFF", "#F2093EFF", "#E7FF00FF"};
    int i = 0;
    int maxShowTimes = 9;
    bool useSets = false;
    // Set 0 is shown in practice mode, set 1 to a player who has seen the slides often enough.
    std::vector<eng::Handle<eng::GameObject>> sets;

    static constexpr const char* kShowedKey = "ControlSchemeShowed";

    void NextSlide();
    int getCurrentSlide() const { return current; }
    // Presses the button; nothing without one.
    void PressButton();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool slidesRun() const;
    void showSet(size_t index, bool on);
};
