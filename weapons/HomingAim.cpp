/*
 * Runs once per launch, from OnEnable: the box cast fills bulletHit and targetPos, and only a hit
 * is passed on to the grenade. The position is a snapshot, so targetPos does not follow a target
 * that moves afterwards. Without a hit, setHoming is not called for that launch.
 */
#include "weapons/HomingAim.h"

#include "engine/core/register.h"
#include "engine/devices/input.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "input/GamepadManager.h"
#include "weapons/Grenade.h"

using namespace eng;

REGISTER_COMPONENT(HomingAim) {
    t.field("myGrenade", &HomingAim::myGrenade).field("mask", &HomingAim::mask);
    t.field("shootDistance", &HomingAim::shootDistance);
    t.field("boxWidth", &HomingAim::boxWidth).field("boxHeight", &HomingAim::boxHeight);
    t.field("bulletHit", &HomingAim::bulletHit).field("targetPos", &HomingAim::targetPos);
}

namespace {
constexpr int kWreckLayer = 12;
bool Homeable(const GameObject* go) {
    static const Name tags[] = {Name("Breakable"), Name("Civilian"), Name("Obstacle"), Name("Enemy")};
    for (Name t : tags)
        if (go->CompareTag(t)) return true;
    return go->layer() == kWreckLayer;
}
}  // namespace

void HomingAim::OnEnable() {
    const GamepadManager* pads = GamepadManager::Instance.get();
    const GameManager* gm = GameManager::Instance.get();
    // A pad manager that counts no devices blocks homing, but a missing manager does not.
    if ((pads && pads->getDeviceCount() == 0) || Input::GetMouseButton(0) || !myGrenade || (gm && gm->mouseHit))
        return;
    BoxcastShoot();
    if (bulletHit) myGrenade->setHoming(targetPos);
}

void HomingAim::BoxcastShoot() {
    bulletHit = false;
    const Transform* t = transform();
    RaycastHit hit;
    // The cast starts one unit below the rocket, and the box stays aligned with the world axes
    // whichever way the rocket faces.
    if (!Physics::BoxCast(t->position() - Vector3::up(), {boxWidth, boxHeight, boxDepth}, t->forward(), hit,
                          Quaternion::identity(), static_cast<float>(shootDistance), mask))
        return;
    const GameObject* own = hit.collider->gameObject();
    const GameObject* root = hit.collider->transform()->root()->gameObject();
    // Either the root or the object hit may qualify, but the aim point is the object hit.
    if (!Homeable(root) && !Homeable(own)) return;
    MyDebug::Log("Homing aim finds: \"", root->name(), "\". ");
    bulletHit = true;
    targetPos = own->transform()->position();
}
