// The yes/no pop-up that asks before banked money is spent. While its object is active it
// holds the garage's shop lock, which freezes every menu button but its own two, the pointer
// adapters and the back key.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class Popup : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;   // the question

    // Buys the browsed item when the bank covers it and closes; otherwise stays open.
    void Confirm();
    // Gives the focus back to the button that opened it, then closes.
    void Cancel();
    void Sender(eng::GameObject* opener) { lastHotspot = opener; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::Handle<eng::GameObject> lastHotspot;
    int openedFrame_ = -1;
    void setText(const std::string& s);
};
