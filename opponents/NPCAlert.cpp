/*
 * Wakes a sleeping police car by calling Alert on its NPC, from either a timed search or a hard
 * collision. Both ways set `alerted`, which ends the searching for good, though the timer keeps
 * ticking.
 */
#include "opponents/NPCAlert.h"

#include "engine/core/register.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "opponents/NPC.h"

using namespace eng;

REGISTER_COMPONENT(NPCAlert) {
    t.field("frequency", &NPCAlert::frequency).field("sightDistance", &NPCAlert::sightDistance);
    t.field("alerted", &NPCAlert::alerted).field("NPCScript", &NPCAlert::NPCScript);
    t.op("LookForPlayer", &NPCAlert::LookForPlayer);
}

namespace {
const Name kPlayer("Player");
constexpr float kWakingRamSpeed = 7;

bool isPlayer(const GameObject* go) {
    // The root is checked too, because the collider that was met may sit on a child of the
    // player's car without the tag.
    return go && (go->CompareTag(kPlayer) || go->transform()->root()->gameObject()->CompareTag(kPlayer));
}
}  // namespace

void NPCAlert::Start() {
    if (!NPCScript) NPCScript = Handle<NPC>(GetComponent<NPC>());
    InvokeRepeating("LookForPlayer", frequency, frequency);
}

void NPCAlert::LookForPlayer() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->cops || alerted) return;
    NPC* npc = NPCScript.get();
    // A car that something else has already woken counts as alerted, so this search becomes its
    // last.
    if (npc) alerted = !npc->sleeping;
    for (Collider* c : Physics::OverlapSphere(transform()->position(), sightDistance))
        if (isPlayer(c->gameObject())) {
            alerted = true;
            break;
        }
    if (alerted && npc) npc->Alert();
}

void NPCAlert::OnCollisionEnter(const Collision& collision) {
    NPC* npc = NPCScript.get();
    if (!npc || collision.relativeVelocity.magnitude() <= kWakingRamSpeed) return;
    if (!isPlayer(collision.gameObject)) return;
    alerted = true;
    npc->Alert();
}
