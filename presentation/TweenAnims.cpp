/*
 * Starts tweens on an object's transform or material and leaves the tween module to run them. Most
 * loop endlessly from Start, while AnimScaleCmd watches the selected level and the game manager
 * and plays a short pulse on a change. AnimTextureOffset splits its work: a tween drives a number,
 * and Update writes that number to the material. AnimRandomizer alters durations and angles in
 * Awake, since the Start methods hand those values to the tweens.
 */
#include "presentation/TweenAnims.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(AnimColor) {
    t.field("rendi", &AnimColor::rendi);
    t.field("duration", &AnimColor::duration);
    t.field("startColor", &AnimColor::startColor);
    t.field("toColor", &AnimColor::toColor);
    t.field("myEase", &AnimColor::myEase);
    t.field("myLoop", &AnimColor::myLoop);
}

REGISTER_COMPONENT(AnimMover) {
    t.field("chosenAxis", &AnimMover::chosenAxis);
    t.field("targetCoordinate", &AnimMover::targetCoordinate);
    t.field("duration", &AnimMover::duration);
    t.field("myEase", &AnimMover::myEase);
    t.field("myLoop", &AnimMover::myLoop);
}

REGISTER_COMPONENT(AnimRotator) {
    t.field("x", &AnimRotator::x);
    t.field("y", &AnimRotator::y);
    t.field("z", &AnimRotator::z);
    t.field("duration", &AnimRotator::duration);
    t.field("myEase", &AnimRotator::myEase);
    t.field("myLoop", &AnimRotator::myLoop);
}

REGISTER_COMPONENT(AnimScale) {
    t.field("skaalaus", &AnimScale::skaalaus);
    t.field("duration", &AnimScale::duration);
    t.field("myEase", &AnimScale::myEase);
    t.field("myLoop", &AnimScale::myLoop);
}

REGISTER_COMPONENT(AnimScaleCmd) {
    t.field("skaalaus", &AnimScaleCmd::skaalaus);
    t.field("duration", &AnimScaleCmd::duration);
    t.field("myEase", &AnimScaleCmd::myEase);
    t.op("ScaleMe", &AnimScaleCmd::ScaleMe);
}

REGISTER_COMPONENT(AnimTextureOffset) {
    t.field("rend", &AnimTextureOffset::rend);
    t.field("to", &AnimTextureOffset::to);
    t.field("duration", &AnimTextureOffset::duration);
    t.field("scrollSpeed", &AnimTextureOffset::scrollSpeed);
    t.field("myEase", &AnimTextureOffset::myEase);
    t.op("YoyoScroll", &AnimTextureOffset::YoyoScroll);
    t.op("InfiniteScroll", &AnimTextureOffset::InfiniteScroll);
}

REGISTER_COMPONENT(AnimRandomizer) {
    t.field("movers", &AnimRandomizer::movers);
    t.field("rotators", &AnimRandomizer::rotators);
    t.field("randomSeed", &AnimRandomizer::randomSeed);
}

namespace {

// The renderer's own material, or none; a renderer that is gone leaves nothing to animate.
Material* materialOf(const Handle<Renderer>& set, Component* self) {
    Renderer* r = set.get() ? set.get() : self->GetComponent<Renderer>();
    return r ? r->material().get() : nullptr;
}

}  // namespace

void AnimColor::Start() {
    Tweens::Init();
    Renderer* r = rendi.get() ? rendi.get() : GetComponent<Renderer>();
    if (!r) return;
    MaterialPtr m = r->material();
    // Written before the tween is made, so that the run begins at `startColor` and not at the
    // colour the material came with.
    m->setColor(startColor);
    Tweens::MaterialColor(m, toColor, duration, r).SetEase(myEase).SetLoops(-1, myLoop);
}

void AnimMover::Start() {
    Tweens::Init();
    const int axis = static_cast<int>(chosenAxis);
    // The axis can come from scene data as a plain number, so a value outside 0 to 2 starts no
    // movement.
    if (axis < 0 || axis > 2) return;
    Tweens::LocalMoveAxis(transform(), axis, targetCoordinate, duration).SetEase(myEase).SetLoops(-1, myLoop);
}

void AnimRotator::Start() {
    Tweens::Init();
    Tweens::LocalRotate(transform(), {x, y, z}, duration).SetEase(myEase).SetLoops(-1, myLoop);
}

// An angle of zero stays zero, so an axis that was not meant to turn keeps still: {0, 360, 0} with
// a seed of 0.3 becomes {0, 360.3, 0}. It has to run before Start for the tween to use the new
// angles.
void AnimRotator::Randomize(float seed) {
    for (float* angle : {&x, &y, &z})
        if (*angle != 0) *angle += seed;
}

void AnimScale::Start() {
    Tweens::Init();
    Tweens::Scale(transform(), skaalaus, duration).SetEase(myEase).SetLoops(-1, myLoop).SetRealTime();
}

void AnimScaleCmd::Update() {
    i = PlayerPrefs::GetInt("SelectedLevel", 0);
    GameManager* gm = GameManager::Instance.get();
    const bool waiting = gm && gm->waitingAnimations;
    // A level change pulses in either direction, but waiting pulses only as it turns from false to
    // true, or it would start a new pulse every frame. `previousLevel` begins at 0, so a stored
    // level other than 0 pulses on the first update.
    if (i != previousLevel || (waiting && !previousWaitingStatus)) ScaleMe();
    previousLevel = i;
    previousWaitingStatus = waiting;
}

// Two yoyo loops are one leg out to `skaalaus` and one back, so the object returns to the scale it
// had at the call.
void AnimScaleCmd::ScaleMe() {
    Tweens::Init();
    Tweens::Scale(transform(), skaalaus, duration).SetLoops(2, LoopType::Yoyo).SetEase(myEase).SetRealTime();
}

void AnimTextureOffset::Start() {
    Tweens::Init();
    Material* m = materialOf(rend, this);
    if (!m) return;
    from = m->mainTextureOffset();
    currentTiling = m->mainTextureScale().x;
    // One end of the tiling's swing, with `currentTiling` as the other: a tiling of 1 moves
    // between 0.8 and 1. Both must be set before YoyoScroll, which reads them.
    wantedTiling = currentTiling - 0.2f;
    YoyoScroll();
}

void AnimTextureOffset::YoyoScroll() {
    Renderer* r = rend.get() ? rend.get() : GetComponent<Renderer>();
    if (!r) return;
    MaterialPtr m = r->material();
    // This tween changes only `wantedTiling`; Update carries it to the material. The lambdas hold
    // a bare `this`, so the tween must not run on after the component is gone.
    Tweens::To([this] { return wantedTiling; }, [this](float v) { wantedTiling = v; }, currentTiling, duration)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(myEase)
        .SetTarget(this);
    Tweens::MaterialOffset(m, to, duration, r).SetLoops(-1, LoopType::Yoyo).SetEase(myEase);
}

// The offset comes from the clock and not from a running sum: at 0.25 a second, 8 s gives 2. One
// call sets one offset, so a steady scroll needs a call each frame.
void AnimTextureOffset::InfiniteScroll() {
    if (Material* m = materialOf(rend, this)) m->setMainTextureOffset({Time::time() * scrollSpeed, 0});
}

void AnimTextureOffset::Update() {
    // Both axes get the same number, which began as the x tiling, so a different y tiling is not
    // kept.
    if (Material* m = materialOf(rend, this)) m->setMainTextureScale({wantedTiling, wantedTiling});
}

void AnimRandomizer::Awake() {
    // One draw serves the whole group, so its members shift together while other groups shift
    // differently. A draw of 0.3 on a seed of 0 turns a duration of 5 into 5.3.
    randomSeed += Random::Range(-0.4f, 0.4f);
    for (const Handle<AnimMover>& h : movers)
        if (AnimMover* m = h.get()) m->duration += randomSeed;
    for (const Handle<AnimRotator>& h : rotators)
        if (AnimRotator* r = h.get()) {
            r->Randomize(randomSeed);
            r->duration += randomSeed;
        }
}
