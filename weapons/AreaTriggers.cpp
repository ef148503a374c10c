/*
 * Reacts to colliders entering a trigger volume by damaging, slowing time or killing. Messages go
 * to the root of whatever was touched, so a hit on any part of a car reaches the whole car.
 * AreaDamage and BulletTimeTrigger work once and then stay spent, while triggerDestroy keeps
 * working.
 */
#include "weapons/AreaTriggers.h"

#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"

using namespace eng;

REGISTER_COMPONENT(AreaDamage) { t.field("mask", &AreaDamage::mask).field("damage", &AreaDamage::damage); }
REGISTER_COMPONENT(BulletTimeTrigger) {
    t.field("duration", &BulletTimeTrigger::duration).field("triggered", &BulletTimeTrigger::triggered);
}
REGISTER_COMPONENT(triggerDestroy) {}

namespace {
const Name kPlayer("Player"), kEnemy("Enemy"), kGotShot("GotShot"), kKill("Kill");

GameObject* RootOf(const Collider* c) { return c->transform()->root()->gameObject(); }
}  // namespace

void AreaDamage::OnTriggerEnter(Collider* other) {
    // The mask is tested on the touched collider's own layer, not its root's. Something outside
    // the mask does not use the trigger up.
    if (!other || !(mask & LayerMask::Bit(other->gameObject()->layer()))) return;
    MyDebug::Log("area damage hit: ", other->gameObject()->name());
    RootOf(other)->SendMessage(kGotShot, damage);
    gameObject()->SetActive(false);
}

void BulletTimeTrigger::Awake() {
    // Hides only the visible shape; the trigger itself goes on working.
    if (Renderer* r = GetComponent<Renderer>()) r->setEnabled(false);
}

void BulletTimeTrigger::OnTriggerEnter(Collider* other) {
    if (triggered || !other) return;
    // The tag may be on the root or on the touched part; either will do.
    if (!RootOf(other)->CompareTag(kPlayer) && !other->gameObject()->CompareTag(kPlayer)) return;
    triggered = true;
    if (GameManager* gm = GameManager::Instance.get()) gm->BulletTime(duration);
}

// A trigger can meet an enemy's wreck or a part that takes no "Kill": that is no error.
void triggerDestroy::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* root = RootOf(other);
    if (!root->CompareTag(kEnemy)) return;
    root->SendMessage(kKill);
    Debug::Log("Kill: ", root->name());
}
