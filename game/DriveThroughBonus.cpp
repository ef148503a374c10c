/*
 * Runs a breakable prop that pays out coins. Trigger contact with the player bursts it at once, a
 * hit costs hp and lights a warning that drains more hp each cycle, and the first hard crash picks
 * a reaction from collisionType. Explode pays the coins and sets exploded, which stops Update.
 * Break and Explode share brokenTime, so their effects do not stack up. Start stores the colours
 * that RestoreColors later puts back, so it has to run before the first pulse.
 */
#include "game/DriveThroughBonus.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/CoinBurst.h"
#include "game/GameManager.h"
#include "presentation/SoundManager.h"

using namespace eng;

namespace {
// A collision with something on this layer costs one hit point at any speed.
constexpr int kCrasherLayer = 13;
constexpr int kAlertMoney = 100;  // a burst brings the police once the round has this much

bool hasColour(Renderer* r) { return r && r->material() && r->material()->HasProperty("_Color"); }
void play(AudioClip* clip) {
    if (SoundManager* s = SoundManager::Instance.get(); s && clip) s->PlaySingle(clip);
}
}  // namespace

REGISTER_COMPONENT(DriveThroughBonus) {
    using D = DriveThroughBonus;
    // origCols is not listed here; Start rebuilds it from the targets.
    t.field("collisionType", &D::collisionType).field("value", &D::value).field("spawnArea", &D::spawnArea);
    t.field("exploForce", &D::exploForce).field("upForce", &D::upForce).field("hp", &D::hp);
    t.field("minMagnitude", &D::minMagnitude).field("warningPrefab", &D::warningPrefab).field("warning", &D::warning);
    t.field("exploPrefab", &D::exploPrefab).field("myAudio", &D::myAudio).field("highlightTargets", &D::highlightTargets);
    t.field("highlitColor", &D::highlitColor).field("lerpedColor", &D::lerpedColor).field("duration", &D::duration);
    t.field("isVisible", &D::isVisible).field("ignitionDone", &D::ignitionDone).field("bleedCycle", &D::bleedCycle);
    t.field("nextActionTime", &D::nextActionTime).field("collided", &D::collided).field("delayed", &D::delayed);
    t.field("exploded", &D::exploded).field("brokenTime", &D::brokenTime).field("breakCycle", &D::breakCycle);
    t.field("rb", &D::rb).field("colli", &D::colli).field("broken", &D::broken).field("colorsRestored", &D::colorsRestored);
    t.op("GotHit", &D::GotHit).op("Explode", &D::Explode).op("DelayedExplode", &D::DelayedExplode).op("Break", &D::Break);
    t.op("GiveMoney", &D::GiveMoney).op("Ignition", &D::Ignition).op("Bleed", &D::Bleed);
    t.op("MyCollision", &D::MyCollision).op("CollectColors", &D::CollectColors);
    t.op("RestoreColors", &D::RestoreColors).op("ColorizeSign", &D::ColorizeSign);
}

void DriveThroughBonus::Start() {
    if (!rb) rb = gameObject()->GetComponent<Rigidbody>();
    if (!colli) colli = gameObject()->GetComponent<Collider>();
    CollectColors();
}

void DriveThroughBonus::CollectColors() {
    origCols.clear();
    for (const auto& h : highlightTargets)
        if (Renderer* r = h.get(); hasColour(r)) origCols.push_back(r->material()->color());
}

void DriveThroughBonus::RestoreColors() {
    // k counts just the renderers that pass hasColour, the same test CollectColors used, so it
    // lines up with origCols.
    size_t k = 0;
    for (const auto& h : highlightTargets)
        if (Renderer* r = h.get(); hasColour(r) && k < origCols.size()) r->material()->setColor(origCols[k++]);
}

void DriveThroughBonus::ColorizeSign() {
    // PingPong swings between 0 and duration, so the default 0.4 caps the blend at 40%: at 0.6 s f
    // is 0.2, and with a red highlight white becomes (1, 0.8, 0.8).
    const float f = Mathf::Clamp01(Mathf::PingPong(Time::time(), duration));
    const Color white{1, 1, 1, 1};
    lerpedColor = white + (highlitColor - white) * f;
    for (const auto& h : highlightTargets)
        if (Renderer* r = h.get(); hasColour(r)) r->material()->setColor(lerpedColor);
}

void DriveThroughBonus::Update() {
    if (exploded) return;
    if (!highlightTargets.empty()) {
        if (isVisible) ColorizeSign();
        else RestoreColors();
    }
    if (ignitionDone) Bleed();
}

void DriveThroughBonus::Bleed() {
    // nextActionTime starts at 0, so the first drain comes right after ignition and the next ones
    // a bleedCycle apart.
    if (Time::time() <= nextActionTime) return;
    nextActionTime = Time::time() + bleedCycle;
    GotHit(1);
}

void DriveThroughBonus::OnTriggerEnter(Collider* other) {
    // The collider may sit on a child of the car, so the tag is read from the root.
    if (other && other->transform()->root()->gameObject()->CompareTag(Name("Player"))) Explode();
}

void DriveThroughBonus::OnCollisionEnter(const Collision& collision) {
    // This does not exclude the speed test below: one hard crash can both take a hit point and set
    // off MyCollision.
    if (collision.collider && collision.collider->transform()->root()->gameObject()->layer() == kCrasherLayer) GotHit(1);
    if (collision.relativeVelocity.magnitude() >= minMagnitude) MyCollision();
}

void DriveThroughBonus::MyCollision() {
    // Latched for good: the prop reacts by type to its first hard crash only.
    if (collided) return;
    collided = true;
    switch (collisionType) {
        case CollisionType::Destroy: Explode(); break;
        case CollisionType::DelayedDestroy: DelayedExplode(); break;
        case CollisionType::Break: Break(); break;
    }
}

void DriveThroughBonus::GotHit(int damage) {
    hp -= damage;
    Ignition();
    // Zero still holds: with hp 5 it is the sixth single hit that gives -1 and bursts the prop.
    if (hp < 0) Explode();
}

void DriveThroughBonus::Ignition() {
    if (ignitionDone) return;
    GameObject* original = warningPrefab.get();
    // Without a prefab ignitionDone is left unset, so no bleeding starts from here.
    if (!original) return;
    GameObject* copy = Instantiate(original, transform()->position(), Quaternion::identity());
    copy->transform()->SetParent(transform(), true);
    warning = copy;
    ignitionDone = true;
}

// A kinematic body ignores forces, so the callers loosen the prop before they push it.
void DriveThroughBonus::loosen() {
    if (Rigidbody* body = rb.get()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
    }
    if (Collider* c = colli.get()) c->setIsTrigger(false);
}

void DriveThroughBonus::Explode() {
    // Pays before the brokenTime gate, so a burst soon after Break still gives its coins, and
    // gives them once.
    if (!exploded) GiveMoney();
    exploded = true;
    if (Time::time() < brokenTime) return;
    brokenTime = Time::time() + breakCycle;
    if (GameObject* fx = exploPrefab.get()) Instantiate(fx, transform()->position(), Quaternion::identity());
    loosen();
    if (Rigidbody* body = rb.get()) {
        // VelocityChange ignores mass: the default 150 / 10 adds 15 to the upward speed of a light
        // or a heavy body alike, while the impulses in Break depend on the mass.
        body->AddForce({0, upForce / 10, 0}, ForceMode::VelocityChange);
        const float spinX = static_cast<float>(Random::Range(-5, 6)), spinZ = static_cast<float>(Random::Range(-2, 3));
        body->AddTorque({spinX, 0, spinZ}, ForceMode::VelocityChange);
    }
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->currentMoney >= kAlertMoney) gm->AlertCops();
    // A Break prop stays in the scene after its burst; the other types vanish.
    if (collisionType != CollisionType::Break) gameObject()->SetActive(false);
}

void DriveThroughBonus::DelayedExplode() {
    if (delayed) return;
    delayed = true;
    play(myAudio);
    loosen();
    if (Rigidbody* body = rb.get()) {
        body->AddForce({0, upForce * 2 / 3, 0}, ForceMode::Impulse);
        body->AddTorque({5, 0, 0}, ForceMode::Impulse);
    }
    // The burst comes later, through Bleed: from hp 5 six drains reach -1, about five seconds at
    // the default cycle, and GotHit then calls Explode.
    Ignition();
}

void DriveThroughBonus::Break() {
    if (Time::time() < brokenTime) return;
    brokenTime = Time::time() + breakCycle;
    play(myAudio);
    loosen();
    if (Rigidbody* body = rb.get()) {
        body->AddForce({0, upForce, 0}, ForceMode::Impulse);
        body->AddTorque({5, 0, 0}, ForceMode::Impulse);
    }
    if (GameObject* fx = exploPrefab.get()) Instantiate(fx, transform()->position(), Quaternion::identity());
}

void DriveThroughBonus::GiveMoney() { BurstCoins(transform()->position(), value, spawnArea, exploForce); }
