/*
 * Runs two one-shot level objects. LevelDependentObstacle starts in the opposite of its final
 * state, polls GameManager by a repeating call, and switches once when its condition is met, after
 * which it cancels the call and destroys itself. SavePoint waits for the player to enter its
 * trigger, copies its own position and rotation to the respawn transform, and destroys its whole
 * object.
 */
#include "game/LevelObstacles.h"

#include "engine/core/register.h"
#include "engine/nav/agent.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "ui/Tutoriaali.h"

using namespace eng;

REGISTER_COMPONENT(LevelDependentObstacle) {
    using L = LevelDependentObstacle;
    t.field("dependsOnWave", &L::dependsOnWave).field("minimumLevel", &L::minimumLevel);
    t.field("allBagsCollected", &L::allBagsCollected).field("remove", &L::remove).field("exploPrefab", &L::exploPrefab);
    t.field("colli", &L::colli).field("rendi", &L::rendi).field("navObstacle", &L::navObstacle);
    t.field("debugTempCWave", &L::debugTempCWave).field("debugTempMultiplier", &L::debugTempMultiplier);
    t.op("MyUpdate", &L::MyUpdate).op("Show", &L::Show).op("Hide", &L::Hide);
}

REGISTER_COMPONENT(SavePoint) { t.field("respawn", &SavePoint::respawn).field("triggered", &SavePoint::triggered); }

void LevelDependentObstacle::Start() {
    if (!colli) colli = gameObject()->GetComponent<Collider>();
    if (!rendi) rendi = gameObject()->GetComponent<Renderer>();
    if (!navObstacle) navObstacle = gameObject()->GetComponent<NavMeshObstacle>();
    if (NavMeshObstacle* o = navObstacle.get()) o->carving = true;
    // An obstacle that is to be removed stands until then; one that is to appear stays hidden
    // until then.
    if (remove) Show();
    else Hide();
    InvokeRepeating(Name("MyUpdate"), 1, 1);
}

void LevelDependentObstacle::Show() {
    if (Collider* c = colli.get()) c->setEnabled(true);
    if (Renderer* r = rendi.get()) r->setEnabled(true);
    if (NavMeshObstacle* o = navObstacle.get()) o->setEnabled(true);
}

void LevelDependentObstacle::Hide() {
    if (GameObject* fx = exploPrefab.get()) Instantiate(fx, transform()->position(), Quaternion::identity());
    if (Collider* c = colli.get()) c->setEnabled(false);
    if (Renderer* r = rendi.get()) r->setEnabled(false);
    if (NavMeshObstacle* o = navObstacle.get()) o->setEnabled(false);
}

// The change happens once: the component goes with it.
void LevelDependentObstacle::MyUpdate() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    debugTempCWave = gm->currentWave;
    debugTempMultiplier = gm->getMultiplier();
    // allBagsCollected outranks dependsOnWave. With minimumLevel 2 the wave test passes from wave
    // 3 on, while the multiplier test passes at 2.0 already.
    const bool reached = allBagsCollected ? gm->AllBagsCollected()
                         : dependsOnWave  ? gm->currentWave >= minimumLevel + 1
                                          : gm->getMultiplier() >= static_cast<float>(minimumLevel);
    if (!reached) return;
    if (remove) Hide();
    else Show();
    CancelInvoke(Name("MyUpdate"));
    // Only the component goes; the game object stays, with collider, renderer and nav obstacle as
    // Show or Hide left them.
    Destroy(this);
}

void SavePoint::Awake() {
    if (Renderer* r = gameObject()->GetComponent<Renderer>()) r->setEnabled(false);
}

void SavePoint::OnTriggerEnter(Collider* other) {
    Transform* spot = respawn.get();
    if (!spot || triggered || !Tutoriaali::Instance || !other) return;
    const Name player("Player");
    // The tag may sit on the root or on the collider's own object, so a child collider of the
    // player counts too.
    if (!other->transform()->root()->gameObject()->CompareTag(player) && !other->gameObject()->CompareTag(player)) return;
    triggered = true;
    spot->setPosition(transform()->position());
    spot->setRotation(transform()->rotation());
    Destroy(gameObject());
}
