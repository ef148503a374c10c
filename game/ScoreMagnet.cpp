/*
 * Draws coins towards the car with a sphere query round it, using a radius that a timer grows back
 * from near nothing. Update pulls first and grows the radius afterwards, so a pull normally uses
 * the radius left by the frame before.
 */
#include "game/ScoreMagnet.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"

using namespace eng;

namespace {
constexpr int kCollectableLayer = 8;
constexpr float kGrowTime = 2;
constexpr float kShrunk = 0.1f;
}  // namespace

REGISTER_COMPONENT(ScoreMagnet) {
    t.field("radius", &ScoreMagnet::radius).field("magnetForce", &ScoreMagnet::magnetForce);
    t.op("ScaleMyTrigger", &ScoreMagnet::ScaleMyTrigger);
}

void ScoreMagnet::Start() { currentRadius = radius; }

void ScoreMagnet::Update() {
    // Restarts the growth on every frame that heistEnd is set, which holds the radius at 0.1 until
    // it clears.
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->heistEnd) {
        currentRadius = kShrunk;
        ScaleMyTrigger();
    }
    pull();
    if (growFrom_ < 0) return;
    const float t = std::min((Time::time() - growFrom_) / kGrowTime, 1.0f);
    // One second in, t is 0.5 and a radius of 13 gives 0.1 + 12.9 * 0.5 = 6.55.
    currentRadius = kShrunk + (radius - kShrunk) * t;
    if (t >= 1) growFrom_ = -1;
}

void ScoreMagnet::ScaleMyTrigger() { growFrom_ = Time::time(); }

// Once a frame, by the frame's time: at one physics step a frame this is the pull of a step.
void ScoreMagnet::pull() {
    GameManager* gm = GameManager::Instance.get();
    Transform* car = gm ? gm->playerTransform.get() : nullptr;
    if (!car || gm->gameOver) return;
    const Vector3 goal = car->position() + Vector3::up();
    const int n = Physics::OverlapSphereNonAlloc(car->position(), currentRadius, found_.data(), int(found_.size()),
                                                 LayerMask::Bit(kCollectableLayer), QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i) {
        Rigidbody* body = found_[i]->attachedRigidbody();
        Transform* coin = body ? body->transform() : found_[i]->transform();
        // Closes a share of the remaining way: 0.02 s at force 15 covers 30% of it.
        coin->setPosition(coin->position() + (goal - coin->position()) * (Time::deltaTime() * magnetForce));
    }
}
