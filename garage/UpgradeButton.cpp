/*
 * Runs one garage row, with carSkill choosing which value it shows and what its input does. On
 * each frame Update rewrites the row text from UpgradeManager, stores whether the row has the
 * focus and turns pad input into Browse or Upgrade. Browse steps a choice at once, while Upgrade
 * on a priced row only checks ownership and credit, has the manager prepare an offer and opens the
 * pop-up. The vehicle row also builds display models in Awake and keeps its own choice in current,
 * which UpdateVehicleVisuals pushes into the manager before the matching model is shown.
 */
#include "garage/UpgradeButton.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/GameManager.h"
#include "game/MyUtils.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "presentation/SoundManager.h"
#include "ui/ButtonScriptCS.h"
#include "vehicles/CarPaints.h"

using eng::PlayerPrefs;
using Skill = UpgradeButton::CarSkill;

REGISTER_COMPONENT(UpgradeButton) {
    t.field("carSkill", &UpgradeButton::carSkill);
    t.field("teksti", &UpgradeButton::teksti);
    t.field("tekstiBG", &UpgradeButton::tekstiBG);
    t.field("buttonScript", &UpgradeButton::buttonScript);
    t.field("popupGO", &UpgradeButton::popupGO);
    t.field("uppercase", &UpgradeButton::uppercase);
    t.field("showMyName", &UpgradeButton::showMyName);
    t.field("asciiCode", &UpgradeButton::asciiCode);
    t.field("disableMovement", &UpgradeButton::disableMovement);
    t.field("purchasedCarsOnly", &UpgradeButton::purchasedCarsOnly);
    t.field("useCache", &UpgradeButton::useCache);
    t.field("multiplePlaces", &UpgradeButton::multiplePlaces);
    t.field("paikka", &UpgradeButton::paikka);
    t.field("paikat", &UpgradeButton::paikat);
    t.field("camTarget", &UpgradeButton::camTarget);
    t.field("offsets", &UpgradeButton::offsets);
    t.readout("current", &UpgradeButton::getCurrent);
    t.op("Browse", &UpgradeButton::Browse);
    t.op("Upgrade", &UpgradeButton::Upgrade);
}

namespace {

// The manager clears Instance when it is destroyed, so the pointer is fetched again at each use
// and can be null.
UpgradeManager* garage() { return UpgradeManager::Instance.get(); }
GameManager* game() { return GameManager::Instance.get(); }
// Takes the cue as a member function pointer, so a caller names the sound and the null check stays
// in one place; with no SoundManager the row is silent.
void sound(void (SoundManager::*cue)()) {
    if (SoundManager* sm = SoundManager::Instance.get()) (sm->*cue)();
}
// Without a GameManager this is false, so the row stays usable.
bool selectionDone() { return game() && game()->selectionDone; }
// A null key means the focus of that row is not stored, and storeFocus then writes nothing.
const char* focusKey(Skill s) {
    switch (s) {
    case Skill::weapon: return "WeaponButtonActive";
    case Skill::perk: return "PerkButtonActive";
    case Skill::level: return "LevelButtonActive";
    default: return nullptr;
    }
}
// The table is indexed by the enum's number, so its order has to follow CarSkill; speed, number 0,
// is shown as "turbo". A number outside 0 to 8 also gives "turbo".
const char* skillName(Skill s) {
    constexpr const char* names[] = {"turbo", "handling", "armor", "firepower", "paint", "vehicle", "weapon", "perk", "level"};
    int i = static_cast<int>(s);
    return i >= 0 && i < 9 ? names[i] : "turbo";
}

// A display model is drawn by the camera of the place it stands on (the garage's car camera
// draws only the turntable's layer), so it takes that layer, every part of it.
void takeLayer(eng::Transform* t, int layer) {
    t->gameObject()->setLayer(layer);
    for (eng::Transform* child : t->children()) takeLayer(child, layer);
}

}  // namespace

// Heights of the display models by car index: car 0 stands at 0.35, car 3 at 0.45 and car 8 at
// 0.84. A car past the end of the list gets no height from it.
std::vector<float> UpgradeButton::defaultOffsets() {
    std::vector<float> o(35, 0.35f);
    for (int i : {1, 3, 6, 13, 15, 25, 26, 27, 29, 30, 31, 32, 33, 34}) o[static_cast<size_t>(i)] = 0.45f;
    o[8] = 0.84f;
    o[12] = 0.503f;
    return o;
}

// ---------------------------------------------------------------- life

void UpgradeButton::Awake() {
    eng::Tweens::Init();
    // Remembers the car that was current before this row browses, so OnDisable has one to return
    // to.
    if (useCache)
        if (UpgradeManager* um = garage()) um->cacheIndex(um->currentVehicleIndex);
    cacheArrowLeft = MyUtils::asciiLeft();
    cacheArrowRight = MyUtils::asciiRight();
    // Handles set in the scene win; the components on this same object are only the fallback.
    if (!teksti) teksti = GetComponent<eng::TextMesh>();
    if (!buttonScript) buttonScript = GetComponent<ButtonScriptCS>();
    // The car count and the meshes come from GameManager, so without one the row has no models and
    // garageVehicles stays empty.
    if (carSkill == Skill::vehicle && game()) buildModels();
}

void UpgradeButton::buildModels() {
    GameManager* gm = game();
    const int count = gm->getVehicleCount();
    // One slot per car index, made before the loop: a car without a mesh leaves an empty handle,
    // and Repaint returns early while this list is empty.
    garageVehicles.assign(static_cast<size_t>(count), {});
    DebugCars.clear();
    const int places = static_cast<int>(paikat.size());
    for (int i = 0; i < count; ++i) {
        eng::Transform* place = nullptr;
        // With 3 places and 5 cars, cars 0 to 2 stand on their own places and cars 3 and 4 share
        // place 0.
        if (multiplePlaces && places > 0) place = (i < places && places <= count ? paikat[static_cast<size_t>(i)] : paikat[0]).get();
        else if (!multiplePlaces) place = paikka.get();
        eng::GameObject* model = gm->MeshOnlyFromVehiclePrefab(i);
        if (!model) continue;
        if (place) {
            model->transform()->SetPositionAndRotation(place->position(), place->rotation());
            model->transform()->SetParent(place, false);
            // Clearing the local pose after parenting puts the model exactly on its place,
            // whatever pose it brought along.
            model->transform()->setLocalPosition({});
            model->transform()->setLocalRotation(eng::Quaternion::identity());
            takeLayer(model->transform(), place->gameObject()->layer());
        }
        DebugCars.emplace_back(model);
        // Has to follow the clearing of the local position above, which would otherwise wipe the
        // height out again.
        if (i < static_cast<int>(offsets.size())) model->transform()->setLocalPosition({0, offsets[static_cast<size_t>(i)], 0});
        garageVehicles[static_cast<size_t>(i)] = model;
        Repaint(model, i);
        // With several places the models are all on show together, and HideAll leaves them alone.
        if (multiplePlaces) model->SetActive(true);
    }
}

void UpgradeButton::Start() {
    // label() builds the row's heading from this, so it has to be set before the first text is
    // written.
    myType = skillName(carSkill);
    if (!buttonScript) eng::Debug::Log(gameObject()->name(), " missing script");
    UpgradeManager* um = garage();
    if (!um) return;
    // A weapon that is not owned is replaced by weapon 0 for player 0 before the row first shows
    // it.
    if (carSkill == Skill::weapon && !um->getCurrentWeaponPurchaseStatus()) um->EquipWeapon(0, 0);
    if (carSkill == Skill::vehicle) {
        // If the manager's car is not owned, current keeps its earlier value, 0 at first, and
        // UpdateVehicleVisuals then makes that the manager's car.
        if (um->getVehiclePurchaseStatus(um->currentVehicleIndex)) current = um->currentVehicleIndex;
        UpdateVehicleVisuals();
    }
}

// Browsing changes the manager's car even to one that was not bought. Leaving the screen goes back
// to cachedIndex, which this row moves only to cars with a stored purchase.
void UpgradeButton::OnDisable() {
    if (!useCache) return;
    if (UpgradeManager* um = garage()) um->CurrentVehicle(um->cachedIndex);
}

void UpgradeButton::Update() {
    UpgradeManager* um = garage();
    // While lukko is set or the selection is done the whole row stands still: no new text, no
    // focus change and no input.
    if (!um || um->lukko || selectionDone()) return;
    UpdateButton();
    const bool focused = buttonScript && buttonScript->active;
    if (!focused) {
        if (carSkill == Skill::vehicle) ListenAnimation();
        storeFocus(0);
        return;
    }
    storeFocus(1);
    GamepadManager* pads = GamepadManager::Instance.get();
    if (!pads) return;
    // Confirm is tested before the directions, so a frame with both pressed does not also browse.
    if (pads->Confirm()) {
        Upgrade(1);
        return;
    }
    // The meter rows have nothing to step through, so left and right do nothing there.
    const bool browsable = carSkill == Skill::paint || carSkill == Skill::vehicle || carSkill == Skill::weapon ||
                           carSkill == Skill::perk || carSkill == Skill::level;
    // These conditions stop only left and right; Confirm has been handled by now. buttonScript can
    // be used without a test because focused already required it.
    if (disableMovement || !browsable || buttonScript->horizontalList) return;
    if (pads->RightToggle() || pads->RightTrigger()) Browse(1);
    else if (pads->LeftToggle() || pads->LeftTrigger()) Browse(-1);
}

void UpgradeButton::storeFocus(int value) {
    if (const char* key = focusKey(carSkill)) PlayerPrefs::SetInt(key, value);
}

// ---------------------------------------------------------------- texts

std::string UpgradeButton::label() const { return MyUtils::ToUpper(myType); }

void UpgradeButton::setText(const std::string& s) {
    if (teksti) teksti->text = s;
}

void UpgradeButton::clearBg() {
    if (tekstiBG) tekstiBG->text.clear();
}

void UpgradeButton::UpdateButton() {
    UpgradeManager* um = garage();
    GameManager* gm = game();
    if (!um) return;
    // Reset on each call, so a row that sets no price or maximum does not keep older values. The
    // meter builders read these members, so each case fills them before calling its builder.
    currentPrice = "$";
    currentMax = 5;
    switch (carSkill) {
    case Skill::speed:
        currentMax = um->getCurrentMaxSpeed();
        currentLevel = um->getCVTurbo();
        currentPrice = "$" + std::to_string(um->getSpeedPrice());
        AsciiMeter();
        break;
    case Skill::armor:
        currentMax = um->getMaxHP();
        currentLevel = um->getBaseLevelHP();
        currentPrice = "$" + std::to_string(um->getArmorPrice());
        AsciiMeter();
        break;
    case Skill::firepower:
        currentMax = um->getCurrentMaxFirepower();
        currentLevel = um->getCVFirepower();
        currentPrice = "$" + std::to_string(um->getFirepowerPrice());
        AsciiMeter();
        break;
    case Skill::paint:
        currentMax = gm ? gm->getTextureCount() : 0;
        currentLevel = um->getCurrentVehiclePaint();
        NumberMeter(currentMax);
        break;
    case Skill::vehicle:
        currentMax = um->getCarCount();
        currentLevel = current;
        currentPrice = "$" + std::to_string(um->getCurrentVehiclePrice());
        NameMeter(um->getCarNickname(current));
        // Runs on each update, so while this row is live its own current overrides a car set in
        // the manager from elsewhere.
        UpdateVehicleVisuals();
        break;
    case Skill::weapon:
        currentMax = um->getWeaponCount();
        currentLevel = um->currentWeapon;
        WeaponText();
        break;
    case Skill::perk:
        currentMax = um->getModCount();
        currentLevel = um->currentPerk;
        PerkText();
        break;
    case Skill::level: LevelText(); break;
    case Skill::handling: break;
    }
}

// A count of zero or less gives an empty string, so an upgrade at level 0 shows no marks.
std::string UpgradeButton::myAscii(int maara) const {
    std::string one = MyUtils::intToAscii(asciiCode), out;
    for (int k = 0; k < maara; ++k) out += one;
    return out;
}

void UpgradeButton::AsciiMeter() {
    // Reaching the maximum replaces the price set by UpdateButton. At level 2 of 5 the front text
    // has two marks and the darker background five, so three unfilled ones remain visible; both
    // lines start with the same label and tab to keep the marks aligned.
    if (currentLevel == currentMax) currentPrice = "MAX";
    setText(label() + "\t" + myAscii(currentLevel) + "\t" + currentPrice);
    if (tekstiBG) tekstiBG->text = "<color=#222222FF>" + label() + "\t" + myAscii(currentMax) + "</color>";
}

void UpgradeButton::NumberMeter(int currMax) {
    // Paints count from 0 but are shown from 1: paint 0 of 9 reads "1/9".
    setText(label() + "\t" + cacheArrowLeft + " " + std::to_string(currentLevel + 1) + "/" + std::to_string(currMax) +
            " " + cacheArrowRight + "\t");
    clearBg();
}

void UpgradeButton::NameMeter(const std::string& nimi) {
    std::string name = uppercase ? MyUtils::ToUpper(nimi) : nimi;
    setText(showMyName ? label() + "\t" + name : name);
    clearBg();
}

namespace {
// An owned item shows a single space in the price column; one that is not owned, at 500, shows
// "$500". The name is taken by value because it may be upper-cased here.
std::string itemLine(const std::string& head, const std::string& left, const std::string& right, std::string name,
                     bool upper, bool owned, int price) {
    if (upper) name = MyUtils::ToUpper(name);
    std::string shownPrice = owned ? " " : "$" + std::to_string(price);
    return head + left + " " + name + " " + right + "\t" + shownPrice;
}
}  // namespace

void UpgradeButton::WeaponText() {
    // Relies on the check in UpdateButton that a manager exists; another caller has to make sure
    // of that first.
    UpgradeManager* um = garage();
    setText(itemLine(showMyName ? label() + "\t" : "", cacheArrowLeft, cacheArrowRight, um->getCurrentWeaponName(),
                     uppercase, um->getCurrentWeaponPurchaseStatus(), um->getCurrentWeaponPrice()));
    clearBg();
}

void UpgradeButton::PerkText() {
    UpgradeManager* um = garage();
    // The heading is written out as MOD because label() would give PERK.
    setText(itemLine(showMyName ? "MOD\t" : "", cacheArrowLeft, cacheArrowRight, um->getCurrentModName(), uppercase,
                     um->getCurrentModPurchaseStatus(), um->getCurrentModPrice()));
    clearBg();
}

void UpgradeButton::LevelText() {
    GameManager* gm = game();
    // The map comes from the stored CurrentLevel, not from the manager, and the name is empty
    // without a GameManager.
    std::string name = gm ? gm->getMapNickname(PlayerPrefs::GetString("CurrentLevel", "")) : "";
    if (uppercase) name = MyUtils::ToUpper(name);
    setText(cacheArrowLeft + (showMyName ? " MAP: " : " ") + name + " " + cacheArrowRight);
    clearBg();
}

// ---------------------------------------------------------------- browse and buy

void UpgradeButton::Browse(int value) {
    // Browse is also registered as an operation and can be called without Update, so it makes this
    // check itself.
    if (selectionDone()) return;
    UpgradeManager* um = garage();
    if (!um) return;
    switch (carSkill) {
    case Skill::paint: sound(&SoundManager::MenuSelection); um->Paint(value); break;
    case Skill::weapon: sound(&SoundManager::MenuSelection); um->Weapon(value); break;
    case Skill::perk: sound(&SoundManager::MenuSelection); um->Perk(value); break;
    case Skill::level: sound(&SoundManager::MenuSelection); um->Level(value); break;
    case Skill::vehicle: {
        sound(&SoundManager::MenuSelection);
        HideAll();
        const int count = um->getCarCount();
        if (count <= 0) return;
        current += value;
        // Passing either end lands on the opposite end: with 10 cars, 9 + 1 becomes 0 and 0 - 1
        // becomes 9.
        if (current < 0) current = count - 1;
        if (current > count - 1) current = 0;
        if (purchasedCarsOnly && value != 0) {
            const int step = value > 0 ? 1 : -1;
            // Starts at the car just reached and walks on in the same direction. With 6 cars of
            // which 0 and 4 are owned, a step of 1 from car 0 tries 1, 2 and 3 and stops at 4.
            // Adding count keeps the remainder from going negative at car 0. If no car is owned,
            // the walk ends after count tries and current stays where the step put it.
            for (int k = 0, i = current; k < count; ++k, i = (i + step + count) % count)
                if (um->getVehiclePurchaseStatus(i)) {
                    current = i;
                    break;
                }
        }
        Pompauta(current);
        UpdateVehicleVisuals();
        break;
    }
    default: break;
    }
}

void UpgradeButton::refuse() { sound(&SoundManager::MenuError); }

void UpgradeButton::Upgrade(int value) {
    UpgradeManager* um = garage();
    if (!um) return;
    switch (carSkill) {
    case Skill::speed:
    case Skill::armor:
    case Skill::firepower: {
        // The enum's number is also the kind that the manager's isMaxed and Prepare receive, so 0,
        // 2 and 3 must keep their meaning in both classes.
        const int kind = static_cast<int>(carSkill);
        const int price = kind == 0 ? um->getSpeedPrice() : kind == 2 ? um->getArmorPrice() : um->getFirepowerPrice();
        if (!um->isMaxed(kind) && um->CreditOK(price)) ShowPopup();
        else refuse();
        break;
    }
    // Paint costs nothing and needs no pop-up, so confirming simply moves on by value.
    case Skill::paint: sound(&SoundManager::MenuSelection); um->Paint(value); break;
    case Skill::vehicle:
        // An owned car and one that is too dear both end in the error sound.
        if (!um->getCurrentVehiclePurchaseStatus() && um->CreditOK(um->getCurrentVehiclePrice())) ShowPopupCar();
        else refuse();
        break;
    case Skill::weapon:
        if (!um->getCurrentWeaponPurchaseStatus() && um->CreditOK(um->getCurrentWeaponPrice())) ShowPopupWeapon();
        else refuse();
        break;
    case Skill::perk:
        if (!um->getCurrentModPurchaseStatus() && um->CreditOK(um->getCurrentModPrice())) ShowPopupPerk();
        else refuse();
        break;
    default: break;
    }
    // Set whatever the outcome, a refusal included.
    um->valuesChanged = true;
}

// The caller prepares the offer in the manager first; this then shows the pop-up and passes it
// this row's object through Sender. Without a pop-up the offer is prepared but nothing opens.
void UpgradeButton::openPopup() {
    eng::GameObject* popup = popupGO.get();
    if (!popup) return;
    popup->SetActive(true);
    popup->SendMessage("Sender", gameObject());
}

void UpgradeButton::ShowPopup() {
    sound(&SoundManager::MenuQuestion);
    garage()->Prepare(static_cast<int>(carSkill));
    openPopup();
}

void UpgradeButton::ShowPopupCar() {
    sound(&SoundManager::MenuQuestion);
    // getCVIndex gives the car that UpdateVehicleVisuals last handed to the manager, which is the
    // one on display.
    garage()->PrepareCarPurchase(garage()->getCVIndex());
    openPopup();
}

// The offer is the browsed weapon, the one the row shows, not the car's own gun.
void UpgradeButton::ShowPopupWeapon() {
    sound(&SoundManager::MenuQuestion);
    garage()->PrepareWeaponPurchase(garage()->currentWeapon);
    openPopup();
}

void UpgradeButton::ShowPopupPerk() {
    sound(&SoundManager::MenuQuestion);
    garage()->PreparePerkPurchase(garage()->currentPerk);
    openPopup();
}

// ---------------------------------------------------------------- models

void UpgradeButton::UpdateVehicleVisuals() {
    UpgradeManager* um = garage();
    if (!um) return;
    HideAll();
    // Must come before UnhideCurrent, which picks the model by the manager's index and not by
    // current; the other way round the previous car would appear.
    um->CurrentVehicle(current);
    // Only a car whose purchase is stored becomes the cached one, so looking at others changes
    // neither the car to return to nor the saved selection.
    if (useCache && um->getVehiclePurchasePrefs(current)) um->cacheIndex(current);
    UnhideCurrent();
}

void UpgradeButton::HideAll() {
    if (multiplePlaces) return;
    for (auto& model : garageVehicles)
        if (eng::GameObject* m = model.get()) m->SetActive(false);
}

void UpgradeButton::UnhideCurrent() {
    UpgradeManager* um = garage();
    // No manager gives -1, which the range check below logs and rejects.
    const int i = um ? um->currentVehicleIndex : -1;
    if (garageVehicles.empty()) return;
    if (i < 0 || i >= static_cast<int>(garageVehicles.size())) {
        eng::Debug::Log(gameObject()->name(), ": no display model for car ", i);
        return;
    }
    eng::GameObject* model = garageVehicles[static_cast<size_t>(i)].get();
    if (!model) return;
    model->SetActive(true);
    // With several places nothing is hidden; the camera target moves to the chosen car instead.
    if (multiplePlaces && camTarget) camTarget->SetPositionAndRotation(model->transform()->position(), model->transform()->rotation());
}

// The factory paint goes on the painted body only: wheels, glass and lamps keep their own
// materials, which carry no paint texture.
void UpgradeButton::Repaint(eng::GameObject* pellit, int indeksi) {
    UpgradeManager* um = garage();
    GameManager* gm = game();
    if (!pellit || !gm || !um || garageVehicles.empty() || um->currentVehicleIndex >= static_cast<int>(garageVehicles.size()))
        return;
    eng::TexturePtr paint = gm->getOriginalTexture(indeksi);
    const auto& paints = CarPaints::vehiclePaints();
    std::vector<eng::Renderer*> parts;
    pellit->GetComponentsInChildren(parts, true);
    for (eng::Renderer* r : parts) {
        eng::MaterialPtr shared = r->sharedMaterial();
        // A part counts as painted body when its shared material shows one of the known paint
        // textures; the rest are skipped.
        if (!shared || std::find(paints.begin(), paints.end(), shared->mainTexture()) == paints.end()) continue;
        r->material()->setMainTexture(paint);
    }
}

// A short pulse for a car with a stored purchase. The two yoyo loops are one leg up to 1.13 and
// one leg back, 0.09 each; with a single loop the model would stay enlarged.
void UpgradeButton::Pompauta(int luku) {
    UpgradeManager* um = garage();
    if (!um || !um->getVehiclePurchasePrefs(luku) || luku < 0 || luku >= static_cast<int>(DebugCars.size())) return;
    eng::GameObject* model = DebugCars[static_cast<size_t>(luku)].get();
    if (!model) return;
    eng::Tweens::Scale(model->transform(), 1.13f, 0.09f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(2, eng::LoopType::Yoyo)
        .SetRealTime(true)
        .SetTarget(model);
}

void UpgradeButton::ListenAnimation() {
    GameManager* gm = game();
    if (!gm) return;
    // Reacts only to the change from not waiting to waiting, so one wait gives one pulse. Update
    // calls this only without the focus, so a wait that began under focus is noticed on the first
    // unfocused update if it is still on.
    if (gm->waitingAnimations && !previousWaitingStatus) Pompauta(current);
    previousWaitingStatus = gm->waitingAnimations;
}
