// Labels that name the controls: the photo mode's guide and the notice that the keyboard
// does not drive while a pad is attached.
#pragma once

#include <array>
#include <string>

#include "engine/core/gameobject.h"

namespace eng {
class TextMesh;
class Renderer;
}  // namespace eng

// One row of the photo mode's guide (`myType`): a title and the key and pad control that do
// it, rebuilt every frame so that it follows the attached pad at once. The titles are
// translated; `otsikot` is the English a missing translation falls back to.
class BindNamesPhotoMode : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;   // the object's own when not set
    int myType = 0;
    std::array<std::string, 9> otsikot = {"MOVE FORWARD", "MOVE BACKWARD", "MOVE LEFT", "MOVE RIGHT", "MOVE UP",
                                          "MOVE DOWN", "TAKE PHOTO", "EXIT", "HIDE/SHOW THIS GUIDE"};
    std::array<std::string, 9> tekstit;

    void Start() override;
    void Update() override;
    // The row texts for the photo controls. A photo is never written in play, so the
    // TAKE PHOTO row is empty and its label shows nothing.
    static std::array<std::string, 9> Rows();
};

// "Keyboard control disabled because of gamepad" for 0.8 s after a driving key, while
// exactly one pad is attached during a round.
class KeyboardInfo : public eng::Component {
public:
    eng::Handle<eng::Renderer> myRend;
    eng::Handle<eng::TextMesh> myText;
    float showUntil = 0;
    bool pyyhitty = false;

    static constexpr float kShowSeconds = 0.8f;

    void Awake() override;
    void Update() override;
    void Kirjoita();
    void PyyhiTeksti();
};
