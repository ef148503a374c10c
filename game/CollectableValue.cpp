/*
 * A coin's cycle starts in OnEnable, which disarms it and sets the moment it may be collected.
 * Update arms it once that moment has passed, and from then on a touch by the car body leads to
 * Collect. Collect deactivates the object, so the next enabling starts the cycle again.
 */
#include "game/CollectableValue.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"

using namespace eng;

namespace {
constexpr int kCollectableLayer = 8;
constexpr int kPlayerBodyLayer = 16;
constexpr float kFirstRunSpread = 0.4f;  // coins of one burst wake up a little apart
}  // namespace

REGISTER_COMPONENT(CollectableValue) {
    t.field("value", &CollectableValue::value).field("warmupTime", &CollectableValue::warmupTime);
    t.field("activationTime", &CollectableValue::activationTime).field("activated", &CollectableValue::activated);
    t.field("magnetized", &CollectableValue::magnetized);
    t.op("SetValue", &CollectableValue::SetValue).op("Activate", &CollectableValue::Activate);
    t.op("Collect", &CollectableValue::Collect);
}

void CollectableValue::OnEnable() {
    activated = false;
    // A reused coin still carries the layer and tag from its last activation, so both are put back
    // until Activate runs.
    gameObject()->setLayer(0);
    gameObject()->setTag(Name("Untagged"));
    activationTime = Time::time() + warmupTime;
    // Only the first enabling gets the extra spread: with a warm-up of 0.7 s the first wait is 0.7
    // to 1.1 s, later ones 0.7 s.
    if (firstRun_) activationTime += Random::Range(0.0f, kFirstRunSpread);
    firstRun_ = false;
}

void CollectableValue::Update() {
    if (!activated && Time::time() > activationTime) Activate();
}

void CollectableValue::Activate() {
    activated = true;
    gameObject()->setTag(Name("Score"));
    gameObject()->setLayer(kCollectableLayer);
}

void CollectableValue::OnCollisionEnter(const Collision& collision) { touched(collision.gameObject); }

void CollectableValue::OnTriggerEnter(Collider* other) { touched(other ? other->gameObject() : nullptr); }

void CollectableValue::touched(const GameObject* other) {
    // Touches during the warm-up are ignored, as is a null object.
    if (activated && other && other->layer() == kPlayerBodyLayer) Collect();
}

// Coins still lying about when the round is over are picked up for nothing: the results stand.
void CollectableValue::Collect() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && !gm->gameOver) gm->RewardPlayer(value);
    gameObject()->SetActive(false);
}
