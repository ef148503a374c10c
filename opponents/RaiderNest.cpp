/*
 * Turns the player's entry into an alarm, a reward and the end of the nest. The trigger wakes
 * either the members or, with globalAlert, the raiders through the GameManager. The alerted flag
 * is shared by both paths and lets each run once.
 */
#include "opponents/RaiderNest.h"

#include "engine/core/register.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "opponents/NPC.h"

using namespace eng;

REGISTER_COMPONENT(RaiderNest) {
    t.field("value", &RaiderNest::value).field("globalAlert", &RaiderNest::globalAlert);
    t.field("members", &RaiderNest::members).field("alerted", &RaiderNest::alerted);
    t.op("AlertMembers", &RaiderNest::AlertMembers);
}

void RaiderNest::AlertMembers() {
    // An empty nest returns before the flag is set, so members can still be added and alerted
    // later.
    if (alerted || members.empty()) return;
    alerted = true;
    for (const Handle<NPC>& member : members)
        if (NPC* npc = member.get()) npc->Alert();
    if (GameManager* gm = GameManager::Instance.get()) gm->AlertRaiders();
}

void RaiderNest::OnTriggerEnter(Collider* other) {
    // The tag is read from the root because the collider that enters may be a part deep inside the
    // player's car.
    if (alerted || !other->transform()->root()->gameObject()->CompareTag(Name("Player"))) return;
    GameManager* gm = GameManager::Instance.get();
    if (globalAlert) {
        if (gm) gm->AlertRaiders();
    } else {
        AlertMembers();
    }
    // Paid once however the nest was set: a nest without members is spent too.
    alerted = true;
    if (gm) gm->RewardPlayer(value);
    gameObject()->SetActive(false);
}
