/*
 * Registers Robber's fields and operations and keeps the work with the animation types in one
 * place, so that Robber can hold its player as a plain Component. AddRobberAnimation builds the
 * shared clips on first use and gives a figure a player that lists them by name.
 * FindRobberAnimation returns that player, and the last two functions cast it back before using
 * it. The clips address bones by name, so they fit the figures that BuildFigure makes.
 */
#include "game/RobberClips.h"

#include <tuple>
#include <utility>

#include "engine/anim/animation.h"
#include "engine/core/register.h"
#include "engine/physics/rigidbody.h"
#include "game/Robber.h"

using namespace eng;

REGISTER_COMPONENT(Robber) {
    t.field("anim", &Robber::anim).field("idleAnim", &Robber::idleAnim).field("runAnim", &Robber::runAnim);
    t.field("walkAnim", &Robber::walkAnim).field("rb", &Robber::rb).field("moving", &Robber::moving);
    t.field("reachDestination", &Robber::reachDestination).field("fleeing", &Robber::fleeing);
    t.field("independent", &Robber::independent).field("target", &Robber::target);
    t.field("initSpeed", &Robber::initSpeed).field("speed", &Robber::speed).field("walkSpeed", &Robber::walkSpeed);
    t.field("myMaster", &Robber::myMaster).field("particles", &Robber::particles);
    t.field("gotInCarSFX", &Robber::gotInCarSFX).field("speechBubble", &Robber::speechBubble);
    t.field("layerMask", &Robber::layerMask).field("rayMask", &Robber::rayMask);
    t.field("avoidanceRate", &Robber::avoidanceRate).field("rayLengthLeft", &Robber::rayLengthLeft);
    t.field("rayLengthRight", &Robber::rayLengthRight).field("rayAngle", &Robber::rayAngle);
    t.field("fallTime", &Robber::fallTime).field("fleeTime", &Robber::fleeTime);
    t.field("gotInTheCar", &Robber::gotInTheCar);
    t.op("GetInTheCar", &Robber::GetInTheCar).op("GotInTheCar", &Robber::GotInTheCar);
    t.op("StopRightThere", &Robber::StopRightThere).op("Flee", &Robber::Flee).op("Deactivate", &Robber::Deactivate);
    t.op("GetBack", &Robber::GetBack);
}


namespace {

// Limbs swing about their shoulder and hip pivots.
void swing(AnimationClip& clip, float length, float legs, float arms) {
    const float half = length * 0.5f;
    // LegL and ArmR share one sign, LegR and ArmL the other, so each leg swings with the opposite
    // arm. In the run clip LegL goes 45, -45, 45 degrees at 0, 0.25 and 0.5 s; the last key equals
    // the first, so a loop closes without a jump.
    for (auto [path, sign, amount] : {std::tuple{"LegL", 1.0f, legs}, std::tuple{"LegR", -1.0f, legs},
                                      std::tuple{"ArmL", -1.0f, arms}, std::tuple{"ArmR", 1.0f, arms}}) {
        clip.AddKey(path, 0, Quaternion::Euler(sign * amount, 0, 0));
        clip.AddKey(path, half, Quaternion::Euler(-sign * amount, 0, 0));
        clip.AddKey(path, length, Quaternion::Euler(sign * amount, 0, 0));
    }
}

void registerClips() {
    // This one clip stands for the whole set, as all are registered in the same call; later
    // figures build nothing new.
    if (AnimationClips::Get("driver_idle")) return;
    auto idle = std::make_shared<AnimationClip>("driver_idle", 2.0f);
    // The keys set the torso's position outright, so 1.05 has to match kTorsoHeight in
    // PersonFigure.cpp or the head would shift when a clip starts.
    idle->AddKey("Torso", 0, {0, 1.05f, 0}, Quaternion::identity());
    idle->AddKey("Torso", 1, {0, 1.02f, 0}, Quaternion::identity());
    idle->AddKey("Torso", 2, {0, 1.05f, 0}, Quaternion::identity());
    // The legs swing by 0 degrees but still get keys, which brings them back upright after a run
    // or walk.
    swing(*idle, 2.0f, 0, 4);
    AnimationClips::Register(idle);
    auto run = std::make_shared<AnimationClip>("driver_run", 0.5f);
    swing(*run, 0.5f, 45, 50);
    AnimationClips::Register(run);
    auto walk = std::make_shared<AnimationClip>("driver_walk", 1.0f);
    swing(*walk, 1.0f, 25, 20);
    AnimationClips::Register(walk);
    auto jog = std::make_shared<AnimationClip>("driver_jog", 0.7f);
    swing(*jog, 0.7f, 35, 30);
    AnimationClips::Register(jog);
    // A figure standing about: slumped a little, arms folded in front, swaying slowly.
    auto pose = std::make_shared<AnimationClip>("driver_sadvarbo", 3.0f);
    pose->AddKey("Torso", 0, {0, 1.03f, 0}, Quaternion::Euler(8, 0, 0));
    pose->AddKey("Torso", 1.5f, {0, 1.03f, 0}, Quaternion::Euler(8, 4, 0));
    pose->AddKey("Torso", 3, {0, 1.03f, 0}, Quaternion::Euler(8, 0, 0));
    for (auto [path, side] : {std::pair{"ArmL", 1.0f}, std::pair{"ArmR", -1.0f}}) {
        // Both keys hold the same angles, so the arms stay still while the torso sways. `side`
        // mirrors the turn: 35 degrees for ArmL, -35 for ArmR.
        pose->AddKey(path, 0, Quaternion::Euler(-70, side * 35, 0));
        pose->AddKey(path, 3, Quaternion::Euler(-70, side * 35, 0));
    }
    AnimationClips::Register(pose);
}

}  // namespace

void AddRobberAnimation(GameObject* root) {
    registerClips();
    auto* anim = root->AddComponent<Animation>();
    // These names have to match the ones given in registerClips; a new clip needs an entry in both
    // places.
    anim->clips = {"driver_idle", "driver_run", "driver_walk", "driver_jog", "driver_sadvarbo"};
    anim->clip = "driver_idle";
}

Component* FindRobberAnimation(GameObject* robber) { return robber ? robber->GetComponentInChildren<Animation>() : nullptr; }

void PlayRobberClip(Component* player, const std::string& clip, float fade) {
    // A null player or another kind of component casts to null and the call does nothing. A fade
    // of 0, as Robber::Start passes, switches clips at once.
    auto* anim = dynamic_cast<Animation*>(player);
    if (!anim) return;
    if (fade > 0) anim->CrossFade(clip, fade);
    else anim->Play(clip);
}

void SetRobberClipSpeed(Component* player, const std::string& clip, float speed) {
    auto* anim = dynamic_cast<Animation*>(player);
    // The speed belongs to the state of this one clip on this player, so the other clips keep
    // theirs.
    if (AnimationState* state = anim ? anim->GetState(clip) : nullptr) state->speed = speed;
}
