/*
 * Registers three components, of which one has behaviour: it latches a flag when something tagged
 * "Player" enters its trigger.
 */
#include "services/InertServices.h"

#include "engine/core/register.h"
#include "engine/physics/collider.h"

REGISTER_COMPONENT(TriggerAchievement) { t.field("triggered", &TriggerAchievement::triggered); }
REGISTER_COMPONENT(AchievementsLister) { t.field("teksti", &AchievementsLister::teksti); }
REGISTER_COMPONENT(GameCenterManager) {}

void TriggerAchievement::OnTriggerEnter(eng::Collider* other) {
    if (triggered || !other) return;
    eng::GameObject* hit = other->gameObject();
    // The collider may sit on an untagged child, so the root of its hierarchy is tested too.
    if (hit->CompareTag("Player") || hit->transform()->root()->gameObject()->CompareTag("Player")) triggered = true;
}
