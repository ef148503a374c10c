/*
 * Gives props hit points and turns hits, rams and shots into breaking. Collisions go through
 * RamDamage and GotHit, shots come in through GotShot, and both end in DealDamage, which raises
 * the alert and calls Break at zero. A prop set as a trigger skips the hit points and breaks at
 * the touch of a player or enemy. Break runs once: it shows pooled effects, pays out coins and
 * switches the object off. Breaker passes a kill on to a linked prop.
 */
#include "weapons/Breakable.h"

#include <cmath>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "presentation/SoundManager.h"
#include "weapons/ExplosionPooler.h"
#include "weapons/GUIPooler.h"
#include "weapons/Osuma.h"
#include "weapons/ScorePooler.h"

using namespace eng;

namespace {
constexpr int kGroundLayer = 15;
constexpr int kPlayerBodyLayer = 16;
const Name kPlayer("Player"), kEnemy("Enemy");

bool chaser(const GameObject* root) { return root && (root->CompareTag(kPlayer) || root->CompareTag(kEnemy)); }

// Prefers the rigidbody's root, falls back to the object that was struck, and may return null,
// which chaser accepts.
GameObject* rootOf(const Collision& c) {
    if (c.rigidbody) return c.rigidbody->transform()->root()->gameObject();
    return c.gameObject ? c.gameObject->transform()->root()->gameObject() : nullptr;
}

void show(GameObject* effect, Vector3 at) {
    if (!effect) return;
    effect->transform()->setPosition(at);
    effect->SetActive(true);
}
}  // namespace

REGISTER_COMPONENT(Breakable) {
    using B = Breakable;
    t.field("mySize", &B::mySize).field("debris", &B::debris).field("explosive", &B::explosive);
    t.field("lightFire", &B::lightFire).field("hitpoints", &B::hitpoints).field("initHitpoints", &B::initHitpoints);
    t.field("rb", &B::rb).field("colli", &B::colli).field("isTrigger", &B::isTrigger).field("broken", &B::broken);
    t.field("collisionBump", &B::collisionBump).field("alertMode", &B::alertMode);
    t.field("spawnArea", &B::spawnArea).field("value", &B::value).field("moneyReward", &B::moneyReward);
    t.field("groundKills", &B::groundKills).field("firstDamage", &B::firstDamage);
    t.field("minimumRateOfFire", &B::minimumRateOfFire).field("rapidFire", &B::rapidFire);
    t.op("GotShot", &B::GotShot).op("GotHit", &B::GotHit).op("DealDamage", &B::DealDamage);
    t.op("Break", &B::Break).op("Reward", &B::Reward).op("GUIHelper", &B::GUIHelper);
}

REGISTER_COMPONENT(Breaker) {
    t.field("breakScript", &Breaker::breakScript);
    t.op("Kill", &Breaker::Kill);
}

// One point for each full 10 of speed, at most 2, plus 2 for turbo. Speed 14 gives 1, 60 gives 2,
// and 8 gives 0, or 2 with turbo, so 4 is the ceiling.
int Breakable::RamDamage(float speed, bool turbo) {
    return static_cast<int>(std::floor(std::min(speed / 10.0f, 2.0f))) + (turbo ? 2 : 0);
}

void Breakable::Start() {
    GameObject* go = gameObject();
    // Added only when the object has no router yet, so one that was set up beforehand keeps its
    // module.
    if (!go->GetComponent<Osuma>()) go->AddComponent<Osuma>()->myModule = Osuma::DamageModule::Breakable;
    if (!rb) rb = go->GetComponent<Rigidbody>();
    if (!colli) colli = go->GetComponent<Collider>();
    if (Collider* c = colli.get()) c->setIsTrigger(isTrigger);
    // A trigger is not held up by the ground, so without this it would fall through.
    if (Rigidbody* body = rb.get()) body->setUseGravity(!isTrigger);
    // Detached with its world placement kept, so that moving or switching off the former parent no
    // longer affects it.
    transform()->SetParent(nullptr, true);
    initHitpoints = hitpoints;
}

void Breakable::OnCollisionEnter(const Collision& collision) {
    if (isTrigger || broken) return;
    GameObject* root = rootOf(collision);
    if (groundKills && collision.gameObject && collision.gameObject->layer() == kGroundLayer) {
        // The hit brings the bump, the sound and the alert; the Break after it makes ground
        // contact final however many hit points are left.
        GotHit(1);
        Break();
    }
    if (!chaser(root)) return;
    GameManager* gm = GameManager::Instance.get();
    // Turbo counts only when the rammer's root is on the player body layer, so enemies gain
    // nothing from the player's turbo.
    const bool turbo = root->layer() == kPlayerBodyLayer && gm && gm->getTurbo();
    GotHit(RamDamage(collision.relativeVelocity.magnitude(), turbo));
}

void Breakable::OnTriggerEnter(Collider* other) {
    if (!isTrigger || broken || !other) return;
    if (chaser(other->transform()->root()->gameObject())) Break();
}

void Breakable::GotHit(int damage) {
    // A prop held still comes loose at the first contact, even one too slow to do damage, which is
    // why this precedes the damage check.
    if (Rigidbody* body = rb.get(); collisionBump && body && body->isKinematic()) {
        body->setIsKinematic(false);
        transform()->setPosition(transform()->position() + Vector3::up() * 0.1f);
        // An impulse equal to the mass gives an upward speed of 1 whatever the prop weighs.
        body->AddForce(Vector3::up() * body->mass(), ForceMode::Impulse);
    }
    if (damage <= 0) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->SomethingGotHit();
    DealDamage(damage);
}

void Breakable::GotShot(int damage) {
    const float now = Time::time();
    // The window runs from the shot that opened it, and rapid shots do not extend it. With a rate
    // of 0.5, shots at 10.0, 10.3 and 10.6 count as single, rapid and single.
    if (now < firstDamage + minimumRateOfFire) {
        rapidFire = true;
    } else {
        rapidFire = false;
        firstDamage = now;
    }
    if (lightFire && rapidFire)
        if (ExplosionPooler* fx = ExplosionPooler::current.get())
            if (GameObject* fire = fx->getFire(0)) {
                fire->transform()->setPosition(transform()->position());
                // Parented after being placed, so the fire stays with the prop if it moves.
                fire->transform()->SetParent(transform(), true);
                fire->SetActive(true);
            }
    if (damage > 0) DealDamage(damage);
}

void Breakable::DealDamage(int damage) {
    hitpoints -= damage;
    // The alert is raised on damage, not only on destruction, and before Break can switch the
    // object off.
    if (GameManager* gm = GameManager::Instance.get()) {
        if (alertMode == AlertMode::cops) gm->AlertCops();
        else if (alertMode == AlertMode::raiders) gm->AlertRaiders();
    }
    if (hitpoints <= 0) Break();
}

void Breakable::Break() {
    if (broken) return;
    // Set before anything else, so a second call, say from a shot and a ram in the same frame,
    // pays no second reward.
    broken = true;
    ExplosionPooler* fx = ExplosionPooler::current.get();
    // Only the effects depend on the round and the pool; the reward and the switch-off below
    // happen without them.
    if (GameManager::Instance.get() && fx) {
        const Vector3 at = transform()->position();
        const int size = static_cast<int>(mySize);
        if (explosive == ExplosionType::fiery) show(fx->getFiery(size), at);
        else if (explosive == ExplosionType::dusty) show(fx->getDusty(size), at);
        GameObject* bits = nullptr;
        switch (debris) {
            case MaterialType::concrete: bits = fx->getConcreteDebris(size); break;
            case MaterialType::wood: bits = fx->getWoodDebris(size); break;
            case MaterialType::vehicle: bits = fx->getVehicleDebris(size); break;
            case MaterialType::glass: bits = fx->getGlassDebris(size); break;
            case MaterialType::stone: bits = fx->getStoneDebris(size); break;
            // These kinds have no debris; bits stays null and show ignores it.
            case MaterialType::none:
            case MaterialType::puff: break;
        }
        show(bits, at);
    }
    if (moneyReward) Reward();
    gameObject()->SetActive(false);
}

void Breakable::Reward() {
    GameManager* gm = GameManager::Instance.get();
    if ((gm && gm->omegaManMode) || value <= 0) return;
    ScorePooler* coins = ScorePooler::current.get();
    if (!coins) return;
    Vector3 offset = Vector3::forward() * static_cast<float>(spawnArea);
    // Each coin is turned 40 degrees further round a circle of radius spawnArea, so nine fill the
    // ring and a tenth lands on the first one's spot.
    const Quaternion turn = Quaternion::AngleAxis(-40, Vector3::up());
    for (int i = 0; i < value; ++i) {
        GameObject* coin = coins->GetMoney(1);
        // Skipping before the turn leaves no gap in the ring when the pool has no coin to give.
        if (!coin) continue;
        offset = turn * offset;
        coin->transform()->setPosition(transform()->position() + offset + Vector3::up() * 3.0f);
        coin->SetActive(true);
    }
}

void Breakable::GUIHelper(const std::string& teksti) {
    GUIPooler* texts = GUIPooler::current.get();
    GameObject* text = texts ? texts->GetHpNPC() : nullptr;
    if (!text) return;
    text->transform()->setPosition(transform()->position() + Vector3::up());
    text->SetActive(true);
    // Sent after activation, so the text object is already active when it receives its string.
    text->SendMessage(Name("Show"), Value(teksti));
}

void Breaker::Kill() {
    if (Breakable* b = breakScript.get()) b->Break();
}
