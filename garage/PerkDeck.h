// The perk deck screen: a column of slot buttons, one per card of the deck, each writing its
// line and passing the menu's reorder requests to the deck, and a text of the whole deck.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class ButtonScriptCS;

class PerkButtonCreator : public eng::Component {
public:
    eng::Handle<eng::GameObject> instanssi;
    float yPadding = 0.275f;
    std::vector<eng::Handle<ButtonScriptCS>> buttonList;
    void Start() override;
};

class TextDeckSlotData : public eng::Component {
public:
    int mySlot = 0;
    eng::Handle<eng::TextMesh> myText;
    std::string tmp;
    bool locked = false;
    void Click(int suunta);
    void UpdateDescription();
    void SetSlotID(int id) { mySlot = id; }
    bool isLocked() const { return locked; }
    void Start() override { write(); }
    void Update() override { write(); }

private:
    void write();
};

class TextDeckData : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    void Update() override;
};
