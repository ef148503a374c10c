// One row of the garage and shop screens: the current car's turbo, armor or firepower meter,
// its paint, the car itself (with a display model of every car), the browsed weapon, mod or
// map. It sits beside the row's menu button, which owns focus and clicks; this writes the
// row's text, reads the pad while the row has the focus, and browses or buys.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class ButtonScriptCS;

class UpgradeButton : public eng::Component {
public:
    enum class CarSkill : int { speed = 0, handling = 1, armor = 2, firepower = 3, paint = 4, vehicle = 5, weapon = 6, perk = 7, level = 8 };

    // ---- Scene data ----
    CarSkill carSkill = CarSkill::speed;
    eng::Handle<eng::TextMesh> teksti, tekstiBG;
    eng::Handle<ButtonScriptCS> buttonScript;
    eng::Handle<eng::GameObject> popupGO;
    bool uppercase = false;
    bool showMyName = true;
    int asciiCode = 9658;
    bool disableMovement = false;
    bool purchasedCarsOnly = false;
    bool useCache = false;
    bool multiplePlaces = false;
    eng::Handle<eng::Transform> paikka;
    std::vector<eng::Handle<eng::Transform>> paikat;
    eng::Handle<eng::Transform> camTarget;
    std::vector<float> offsets = defaultOffsets();

    // ---- Kept at run time ----
    std::string myType;
    int current = 0;
    int currentLevel = 0, currentMax = 5;
    std::string currentPrice = "$";
    std::string cacheArrowLeft = "<", cacheArrowRight = ">";
    std::vector<eng::Handle<eng::GameObject>> garageVehicles;
    std::vector<eng::Handle<eng::GameObject>> DebugCars;
    bool previousWaitingStatus = false;

    int getCurrent() const { return current; }
    void Browse(int value);
    void Upgrade(int value);

    void UpdateButton();
    void UpdateVehicleVisuals();
    void HideAll();
    void UnhideCurrent();
    void Repaint(eng::GameObject* pellit, int indeksi);
    void Pompauta(int luku);
    void ListenAnimation();
    void ShowPopup();
    void ShowPopupCar();
    void ShowPopupWeapon();
    void ShowPopupPerk();

    // Text builders.
    void AsciiMeter();
    void NumberMeter(int currMax);
    void NameMeter(const std::string& nimi);
    void WeaponText();
    void PerkText();
    void LevelText();
    std::string myAscii(int maara) const;

    static std::vector<float> defaultOffsets();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string label() const;
    void setText(const std::string& s);
    void clearBg();
    void refuse();
    void openPopup();
    void buildModels();
    void storeFocus(int value);
};
