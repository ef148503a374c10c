// Small widgets of the shop and garage screens that show the browsed item and the bank: a
// price in blue or red, the car's sale text, lock signs, a sign shown only when the bank can
// pay, a for-sale sign that goes once the car is owned, and an advert line for the next
// thing the player can afford. None of them changes the catalogue.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

class PriceLock : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    std::string prefixGreen = "<color=#35A4C9FF>", prefixRed = "<color=#F2093EFF>", suffix = "</color>";
    void Update() override;
};

class PriceTag : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    void Update() override;
};

class ShopItemLock : public eng::Component {
public:
    eng::Handle<eng::Renderer> myRend;
    void Update() override;
};

class MapLock : public eng::Component {
public:
    eng::Handle<eng::Renderer> myRend;
    void Update() override;
};

class HideIfNoMoney : public eng::Component {
public:
    eng::Handle<eng::Renderer> myRend;
    void Update() override;
};

class ForSaleCheck : public eng::Component {
public:
    int id = 0;
    void Start() override;
    void Check();
};

class TextAd : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    float delay = 3.5f;
    eng::Color c1{1, 0, 0, 1}, c2{0, 1, 0, 1}, fadeColor{1, 1, 1, 1};
    bool colorSwitch = false;
    float nextAd = 0;
    void Colorize();
    void Awake() override;
    void Start() override;
    void Update() override;
};

// The bank in the shop's corner: "BANK: $" and the banked money.
class BankText : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    void Update() override;
};
