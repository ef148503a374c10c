/*
 * Drives the garage's side panels from one shared frame update. ItemLayout::Update clears the
 * panel, stops unless the row's stored flag is 1, then asks the derived class through item(),
 * owned() and line() what to show. Both derived classes take their answers from UpgradeManager, so
 * the panels keep no browsing state of their own. When scene data brings no models, Awake has them
 * built from primitives, in index order.
 */
#include "garage/GarageLayouts.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "game/MyUtils.h"
#include "garage/UpgradeManager.h"
#include "weapons/PlayerGun.h"

using namespace eng;

namespace {

// Registers the fields both panels inherit, so each registration below adds only what is its own.
template <class L>
void layoutFields(TypeBuilder<L>& t) {
    t.field("visuals", &L::visuals);
    t.field("lukko", &L::lukko);
    t.field("teksti", &L::teksti);
    t.field("builtVisuals", &L::builtVisuals);
}

UpgradeManager* garage() { return UpgradeManager::Instance.get(); }

// Position and angles are local to `parent`, so the scale and tilt of a model's root carry all its
// parts along.
GameObject* part(Transform* parent, MeshPtr mesh, Color c, Vector3 at, Vector3 euler = {}) {
    GameObject* go = GameObject::Create("part");
    go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(at);
    go->transform()->setLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(c));
    return go;
}

// The mods as small signs: none, bullet time (an hourglass), shockwave (rings), mines
// (a flat disc with a red light) and front fire (twin forward barrels).
void buildMod(Transform* root, int mod) {
    const Color steel{0.45f, 0.47f, 0.5f}, yellow{0.91f, 1, 0}, blue{0.21f, 0.64f, 0.79f}, red{0.95f, 0.04f, 0.24f};
    switch (mod) {
        case 1:
            part(root, primitives::Sphere(0.3f, 12, 8), blue, {0, 0.35f, 0});
            part(root, primitives::Sphere(0.3f, 12, 8), yellow, {0, -0.2f, 0});
            part(root, primitives::Cylinder(0.4f, 0.06f, 16), steel, {0, 0.7f, 0});
            part(root, primitives::Cylinder(0.4f, 0.06f, 16), steel, {0, -0.55f, 0});
            break;
        case 2:
            // The rings grow as they rise: sizes 0.3, 0.55 and 0.8 at heights 0, 0.1 and 0.2, with
            // the smallest in yellow.
            for (int i = 0; i < 3; ++i) part(root, primitives::Cylinder(0.3f + 0.25f * i, 0.04f, 24), i == 0 ? yellow : blue, {0, 0.1f * i, 0});
            break;
        case 3:
            part(root, primitives::Cylinder(0.45f, 0.15f, 16), {0.25f, 0.27f, 0.22f}, {});
            part(root, primitives::Sphere(0.08f, 8, 6), red, {0, 0.12f, 0});
            break;
        case 4:
            part(root, primitives::Cylinder(0.06f, 1.0f, 10), steel, {-0.15f, 0, 0.3f}, {90, 0, 0});
            part(root, primitives::Cylinder(0.06f, 1.0f, 10), steel, {0.15f, 0, 0.3f}, {90, 0, 0});
            part(root, primitives::BevelledBox({0.6f, 0.25f, 0.4f}, 0.04f), {0.2f, 0.21f, 0.23f}, {0, 0, -0.3f});
            break;
        // Mod 0 and an index without a case get a plain grey disc, so no root is left without a
        // part.
        default: part(root, primitives::Cylinder(0.4f, 0.04f, 16), {0.3f, 0.3f, 0.3f}, {}); break;
    }
}

}  // namespace

REGISTER_COMPONENT(WeaponLayout) { layoutFields(t); }
REGISTER_COMPONENT(UpgradeLayout) {
    layoutFields(t);
    t.field("lastActivity", &UpgradeLayout::lastActivity);
}

void ItemLayout::Awake() {
    // Building comes before hide(), so that freshly built models start hidden too.
    if (visuals.empty() && !builtVisuals.empty()) buildVisuals();
    hide();
}

// Anything but "weapon" builds the mods. Roots are appended in index order because Update uses
// item() directly as the position in `visuals`.
void ItemLayout::buildVisuals() {
    const bool weapons = builtVisuals == "weapon";
    const int count = weapons ? UpgradeManager::kWeaponCount : UpgradeManager::kModCount;
    for (int i = 0; i < count; ++i) {
        GameObject* root = GameObject::Create((weapons ? "Weapon" : "Mod") + std::to_string(i));
        root->transform()->SetParent(transform(), false);
        root->transform()->setLocalScale({1.6f, 1.6f, 1.6f});
        root->transform()->setLocalEulerAngles({15, -60, 0});
        if (weapons) weapons::BuildGunModel(root->transform(), i);
        else buildMod(root->transform(), i);
        visuals.emplace_back(root);
    }
}

void ItemLayout::hide() {
    for (auto& v : visuals)
        if (GameObject* m = v.get()) m->SetActive(false);
    if (GameObject* lock = lukko.get()) lock->SetActive(false);
    if (teksti) teksti->text.clear();
}

void ItemLayout::Update() {
    // Starting each frame from a cleared panel means that no earlier item's model or text lingers
    // when the browsed item changes or the row loses the focus.
    hide();
    UpgradeManager* um = garage();
    // A flag that was never stored reads as 0 and keeps the panel hidden. The null check also
    // covers item(), owned() and line(), which use the manager unchecked and so must be called
    // after it.
    if (!um || PlayerPrefs::GetInt(flagKey(), 0) != 1) return;
    const int i = item();
    // An index outside the list shows no model, but the lock and text below are still set.
    if (i >= 0 && i < static_cast<int>(visuals.size()))
        if (GameObject* m = visuals[static_cast<size_t>(i)].get()) m->SetActive(true);
    if (GameObject* lock = lukko.get()) lock->SetActive(!owned());
    // This `lukko` belongs to the manager, not to the panel's lock sign; while it is set the text
    // stays cleared.
    if (teksti && !um->lukko) teksti->text = line();
}

// The panel follows the browsed weapon, the one the row names, not the car's own gun.
int WeaponLayout::item() const { return garage()->currentWeapon; }
bool WeaponLayout::owned() const { return garage()->getCurrentWeaponPurchaseStatus(); }
// A weapon named "Laser" at 500 reads "LASER", its info, then "$500"; once owned, the price line
// is left off.
std::string WeaponLayout::line() const {
    UpgradeManager* um = garage();
    std::string s = MyUtils::ToUpper(um->getCurrentWeaponName()) + "\n" + um->getCurrentWeaponInfo();
    if (!owned()) s += "\n$" + std::to_string(um->getCurrentWeaponPrice());
    return s;
}

int UpgradeLayout::item() const { return garage()->currentPerk; }
bool UpgradeLayout::owned() const { return garage()->getCurrentModPurchaseStatus(); }
std::string UpgradeLayout::line() const {
    UpgradeManager* um = garage();
    // Mod 0 has no text, though its model is still shown.
    if (um->currentPerk == 0) return {};
    std::string s = MyUtils::ToUpper(um->getCurrentModName()) + "\n" + um->getCurrentModInfo();
    if (!owned()) s += "\n$" + std::to_string(um->getCurrentModPrice());
    return s;
}
