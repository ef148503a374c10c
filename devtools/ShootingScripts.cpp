/*
 * Implements small shooting aids that work separately: one turns a click into a ray and moves a
 * target to the hit, one settles at start whether the mouse-hide script stays on, and one holds a
 * shot's data and draws its line. The drawing also borrows a debris object from the explosion pool
 * when there is one.
 */
#include "devtools/ShootingScripts.h"

#include "engine/core/register.h"
#include "engine/devices/input.h"
#include "engine/physics/queries.h"
#include "engine/physics/types.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/MyDebug.h"
#include "input/GamepadManager.h"
#include "input/PointerVisibility.h"
#include "weapons/ExplosionPooler.h"

REGISTER_COMPONENT(MouseShoot) { t.field("target", &MouseShoot::target); }
REGISTER_COMPONENT(CrosshairMultiplay) { t.field("myMouseHide", &CrosshairMultiplay::myMouseHide); }
REGISTER_COMPONENT(Ammus) {
    t.field("nro", &Ammus::nro);
    t.field("nimi", &Ammus::nimi);
    t.field("kesto", &Ammus::kesto);
    t.field("kaytossa", &Ammus::kaytossa);
    t.field("vari", &Ammus::vari);
    t.field("automaattinen", &Ammus::automaattinen);
    t.field("kertaluonti", &Ammus::kertaluonti);
    t.field("startWidth", &Ammus::startWidth);
    t.field("endWidth", &Ammus::endWidth);
}
REGISTER_COMPONENT(IsLethal) {
    t.field("nonLethal", &IsLethal::nonLethal);
    t.field("bagLimit", &IsLethal::bagLimit);
    t.field("randomPercent", &IsLethal::randomPercent);
}

void MouseShoot::Update() {
    if (!eng::Input::GetMouseButtonDown(0)) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::Vector3 origin, direction;
    cam->ScreenPointToRay(eng::Input::mousePosition(), origin, direction);
    eng::RaycastHit hit;
    // The target stays where it was when the ray hits nothing or no target is set.
    if (eng::Physics::Raycast(origin, direction, hit) && target) target->setPosition(hit.point);
}

void CrosshairMultiplay::Start() {
    const GamepadManager* input = GamepadManager::Instance.get();
    // The device count is read once, so a controller connected later does not change the choice.
    if (input && input->getDeviceCount() > 1 && myMouseHide) myMouseHide->setEnabled(false);
}

void Ammus::Shot(const std::string& nim, eng::Vector3 alkupiste, eng::Vector3 loppupiste) {
    MyDebug::Log(nim);
    auto* line = gameObject()->AddComponent<eng::LineRenderer>();
    line->setPositionCount(2);
    line->SetWidth(startWidth, endWidth);
    line->SetPosition(0, alkupiste);
    line->SetPosition(1, loppupiste);
    if (ExplosionPooler* effects = ExplosionPooler::current.get()) {
        if (eng::GameObject* debris = effects->getWoodDebris(0)) {
            // Placed before it is activated, so the debris does not appear for a moment at its
            // previous spot. Both the pool and the object it hands out may be null.
            debris->transform()->setPosition(loppupiste);
            debris->SetActive(true);
        }
    }
}

// Fills in the record only. The line widths are not among the parameters, so they keep their
// defaults or scene values, and Shot uses those.
void Ammus::Set(int num, const std::string& nim, float kes, bool kay, eng::Color var, bool autom, bool kerta) {
    nro = num;
    nimi = nim;
    kesto = kes;
    kaytossa = kay;
    vari = var;
    automaattinen = autom;
    kertaluonti = kerta;
}
