/*
 * Shows the garage's current car as a placed model and as lines of text. Both displays ask
 * UpgradeManager again every frame, so a change of car needs no notification. The text heading is
 * translated once in Start, and Update joins the current figure to it, so a language changed later
 * does not reach a heading already built.
 */
#include "garage/CarDisplay.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "game/LocalizationManager.h"
#include "game/MyUtils.h"
#include "garage/UpgradeManager.h"

REGISTER_COMPONENT(GarageVehicles) { t.field("garageVehicles", &GarageVehicles::garageVehicles); }
REGISTER_COMPONENT(CarInfo) {
    t.field("myText", &CarInfo::myText);
    t.field("skill", &CarInfo::skill);
    t.field("skillNameLangKeys", &CarInfo::skillNameLangKeys);
    t.field("colorPrefix", &CarInfo::colorPrefix);
    t.field("colorSuffix", &CarInfo::colorSuffix);
}
REGISTER_COMPONENT(UpgradeChangeCar) {
    t.field("current", &UpgradeChangeCar::current);
    t.field("myText", &UpgradeChangeCar::myText);
    t.field("garageVehicles", &UpgradeChangeCar::garageVehicles);
    t.field("carParts", &UpgradeChangeCar::carParts);
    t.field("paikka", &UpgradeChangeCar::paikka);
    t.field("offsets", &UpgradeChangeCar::offsets);
}

// A current car past the models is a scene fault: it is told once and nothing shows.
void GarageVehicles::Show() {
    UpgradeManager* um = UpgradeManager::Instance.get();
    if (!um) return;
    // Everything is switched off first, so an index without a model leaves no earlier car
    // standing.
    for (auto& model : garageVehicles)
        if (eng::GameObject* m = model.get()) m->SetActive(false);
    const int i = um->currentVehicleIndex;
    if (i < 0 || i >= static_cast<int>(garageVehicles.size())) {
        // Shared by all objects of this class. Show runs every frame and would otherwise fill the
        // log.
        static bool told = false;
        if (!told) eng::Debug::Log(gameObject()->name(), ": no model for car ", i);
        told = true;
        return;
    }
    if (eng::GameObject* m = garageVehicles[static_cast<size_t>(i)].get()) m->SetActive(true);
}

void CarInfo::Start() {
    // A text left unset in the scene falls back to the one on this same object.
    if (!myText) myText = GetComponent<eng::TextMesh>();
    LocalizationManager* texts = LocalizationManager::Instance.get();
    // A skill outside the list looks up an empty key instead of reading past the end.
    const std::string key = skill >= 0 && skill < static_cast<int>(skillNameLangKeys.size())
                                ? skillNameLangKeys[static_cast<size_t>(skill)] : std::string();
    firstLine = (texts ? texts->getTranslation(key) : std::string("...")) + "\n";
    secondLine.clear();
    whiteArrow = MyUtils::asciiRight();
    grayArrow = colorPrefix + whiteArrow + colorSuffix;
    if (myText) myText->text = firstLine + secondLine;
}

void CarInfo::Update() {
    UpgradeManager* um = UpgradeManager::Instance.get();
    if (!um) return;
    const int a = um->getCurrentSpec(skill);
    if (skill == 0) {
        // The speed figure counts from 0: 2 gives three white arrows and two gray ones, and 4 or
        // more fills all five.
        const int filled = a >= 0 && a <= 3 ? a + 1 : 5;
        secondLine.clear();
        for (int k = 0; k < 5; ++k) secondLine += k < filled ? whiteArrow : grayArrow;
    } else if (skill == 1) {
        secondLine = std::to_string(a) + "HP";
    } else if (skill == 2) {
        secondLine = MyUtils::ToUpper(um->getWeaponName(a));
    }
    // A skill other than 0, 1 or 2 leaves the second line empty, so the heading stands alone.
    if (myText) myText->text = firstLine + secondLine;
}
