/*
 * Resolves a shot in one call and then keeps its tracer on screen for a moment. Prepare resets the
 * end points, Shoot picks a box cast or a ray, and the cast leaves its result in bulletHit and
 * bulletEndPoint, which the drawing and damage steps read. LateUpdate waits for the tracer's time
 * to run out and switches the object off, which makes a pooled bullet free again. An origin has to
 * be set before the shot, so for a bullet that fires in OnEnable, before it is switched on.
 */
#include "weapons/BulletCS.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "weapons/BulletPooler.h"

using namespace eng;

REGISTER_COMPONENT(BulletCS) {
    t.field("isPlayer", &BulletCS::isPlayer).field("bypassBoxcast", &BulletCS::bypassBoxcast);
    t.field("useOnEnable", &BulletCS::useOnEnable).field("pooledExplo", &BulletCS::pooledExplo);
    t.field("pooledEnemyExplo", &BulletCS::pooledEnemyExplo).field("myExplo", &BulletCS::myExplo);
    t.field("mask", &BulletCS::mask).field("rayMask", &BulletCS::rayMask);
    t.field("shootTriggers", &BulletCS::shootTriggers).field("shootDistance", &BulletCS::shootDistance);
    t.field("unsharpLeftRight", &BulletCS::unsharpLeftRight);
    t.field("boxWidth", &BulletCS::boxWidth).field("boxHeight", &BulletCS::boxHeight);
    t.field("boxDepth", &BulletCS::boxDepth).field("lineRenderer", &BulletCS::lineRenderer);
    t.field("startWidthThin", &BulletCS::startWidthThin).field("endWidthThin", &BulletCS::endWidthThin);
    t.field("startWidthFat", &BulletCS::startWidthFat).field("endWidthFat", &BulletCS::endWidthFat);
    t.field("missColor", &BulletCS::missColor).field("hitColor", &BulletCS::hitColor);
    t.field("bulletDuration", &BulletCS::bulletDuration).field("doAnimate", &BulletCS::doAnimate);
    t.field("doDebug", &BulletCS::doDebug).field("origoSet", &BulletCS::origoSet).field("origo", &BulletCS::origo);
    t.field("bulletHit", &BulletCS::bulletHit).field("lineDuration", &BulletCS::lineDuration);
    t.field("fireRate", &BulletCS::fireRate);
    t.op("SetOrigin", &BulletCS::SetOrigin).op("Shoot", &BulletCS::Shoot);
}

namespace {
// One-off damage and fire copies go away this long after they are made; their own lifetime
// components have switched them off well before.
constexpr float kOneOffLife = 6;

void Mark(Vector3 at) {
    GameObject* cube = GameObject::Create("osumakohta");
    cube->transform()->setPosition(at);
    cube->transform()->setLocalScale(Vector3::one() * 0.2f);
    cube->AddComponent<MeshFilter>()->setMesh(primitives::Box());
    cube->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor({0, 0, 1}, Shading::Unlit));
}

const std::string& RootName(const Collider* c) { return c->transform()->root()->gameObject()->name(); }
}  // namespace

// Runs at every switch-on, so a pooled bullet fires again each time it is lent out. Start covers
// the other setting of useOnEnable, and the opposite tests keep a new bullet from firing twice.
void BulletCS::OnEnable() {
    if (!useOnEnable) return;
    Prepare();
    Shoot();
}

void BulletCS::Start() {
    if (useOnEnable) return;
    Prepare();
    Shoot();
}

// The origin stays set after the shot, so a reused bullet starts from the same point until this is
// called again.
void BulletCS::SetOrigin(Vector3 pos) {
    origo = pos;
    origoSet = true;
    Trace("origo set: (", pos.x, ", ", pos.y, ", ", pos.z, ")");
}

void BulletCS::Prepare() {
    bulletStartPoint = bulletEndPoint = transform()->position();
    // Hides the line of an earlier use until the new end points are known.
    if (LineRenderer* line = lineRenderer.get()) line->setEnabled(false);
}

void BulletCS::Shoot() {
    // Cleared first because the casts set it to true on a hit and leave it alone on a miss.
    bulletHit = false;
    if (!isPlayer || bypassBoxcast) RaycastShoot();
    else BoxcastShoot();
    if (!bulletHit) {
        DrawBulletLine(bulletDuration);
        return;
    }
    DrawBulletLine(2 * bulletDuration);
    // Must follow the drawing: a player's tracer starts at the transform, so moving it earlier
    // would put both ends of the line on the hit point. PlaceDamage and the flame below rely on
    // the new position.
    transform()->setPosition(bulletEndPoint);
    PlaceDamage();
    // Fiery bullets add their flame to any hit, whoever fired, because isPlayer is not tested
    // here.
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->fieryBullets)
        if (const GameObject* flame = gm->flameBullet.get())
            Destroy(Instantiate(flame, transform()->position(), Quaternion::identity()), kOneOffLife);
}

// A player's hit depends on the pool: with no pool or no free copy, nothing is placed. Other
// bullets fall back to a copy of myExplo.
void BulletCS::PlaceDamage() {
    const Vector3 at = transform()->position();
    BulletPooler* pool = BulletPooler::current.get();
    GameObject* damage = nullptr;
    if (isPlayer) {
        if (!pool) return;
        damage = pool->getPDamage(pooledExplo);
        if (!damage) MyDebug::Log("error getting damage obj from pool");
    } else if (pool && pooledEnemyExplo >= 0) {
        damage = pool->getEDamage(pooledEnemyExplo);
    }
    if (damage) {
        // Placed before it is switched on, so that code running in its OnEnable already sees the
        // hit point.
        damage->transform()->SetPositionAndRotation(at, Quaternion::identity());
        damage->SetActive(true);
    } else if (!isPlayer) {
        if (const GameObject* original = myExplo.get())
            Destroy(Instantiate(original, at, Quaternion::identity()), kOneOffLife);
    }
}

// Works in two stages: the wide box finds a candidate, then a thin ray from the same start must
// reach it. If the box finds nothing, the scattered ray decides instead; if the sight ray fails,
// the shot is a miss with no second try.
void BulletCS::BoxcastShoot() {
    const Vector3 d = transform()->forward();
    bulletStartPoint = origoSet ? origo : transform()->position();
    bulletEndPoint = bulletStartPoint + d * shootDistance;
    RaycastHit box;
    // The identity rotation keeps the box aligned with the world axes, whichever way the bullet
    // faces.
    if (!Physics::BoxCast(bulletStartPoint, {boxWidth, boxHeight, boxDepth}, d, box, Quaternion::identity(),
                          shootDistance, mask, QueryTriggerInteraction::Ignore)) {
        Trace("boxcast didnt hit at all");
        RaycastShoot();
        return;
    }
    GameObject* candidate = box.collider->gameObject();
    Trace("Boxcast finds: \"", RootName(box.collider), "\". Doubletsekataan viela nakyvyys kohteeseen...");
    // Set before the sight check, so a shot that fails it still draws its miss line up to where
    // the box touched.
    bulletEndPoint = box.point;
    if (doDebug) Mark(box.point);
    // A box can reach round a wall: the target counts only when a ray sees it.
    Vector3 toward = box.point - bulletStartPoint;
    // A contact almost at the start point has no usable direction, and normalizing it would divide
    // by nearly zero.
    toward = toward.magnitude() < 1e-5f ? Vector3{} : toward.normalized();
    RaycastHit sight;
    if (!Physics::Raycast(bulletStartPoint, toward, sight, shootDistance)) {
        Trace("no target, cancelling boxcast shooting");
        return;
    }
    // The ray may meet a child collider of the candidate, so the root of what it hit is accepted
    // too.
    if (sight.collider->gameObject() == candidate || sight.collider->transform()->root()->gameObject() == candidate) {
        bulletEndPoint = sight.point;
        bulletHit = true;
        Trace("Alright, boxcast hit confirmed: \"", RootName(sight.collider), "\".");
    } else {
        Trace("something in front of target, cancelling boxcast shooting ", RootName(sight.collider));
    }
}

void BulletCS::RaycastShoot() {
    // The offset is sideways per unit forward: at 0.06 the shot turns about 3.4 degrees, or some
    // 0.6 m aside at a distance of 10. Height is not scattered.
    leftRightRecoil = Random::Range(-unsharpLeftRight, unsharpLeftRight);
    const Vector3 d = transform()->forward() + transform()->right() * leftRightRecoil;
    bulletStartPoint = origoSet ? origo : transform()->position();
    // Normalized because the sideways part makes d longer than 1; a miss line thus ends exactly
    // shootDistance away.
    bulletEndPoint = bulletStartPoint + d.normalized() * shootDistance;
    RaycastHit hit;
    const auto triggers = shootTriggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
    if (!Physics::Raycast(bulletStartPoint, d, hit, shootDistance, rayMask, triggers)) return;
    Trace("raycast hits: [", hit.collider->gameObject()->name(), "] in hierarchy of ", RootName(hit.collider));
    bulletEndPoint = hit.point;
    bulletHit = true;
}

void BulletCS::DrawBulletLine(float duration) {
    // Holds the moment the line ends, not a length. With bulletDuration 0.03 at time 12, a miss
    // lasts until 12.03 and a hit until 12.06.
    lineDuration = Time::time() + duration;
    if (bulletHit) DrawHitLine(bulletEndPoint);
    else DrawMissLine();
}

void BulletCS::DrawMissLine() {
    startWidth = startWidthThin;
    endWidth = endWidthThin;
    LineRenderer* line = lineRenderer.get();
    if (!line) return;
    line->SetWidth(startWidth, endWidth);
    line->startColor = line->endColor = missColor;
    // A player's line leaves from the transform even when the cast itself started at a separately
    // set origin.
    line->SetPosition(0, isPlayer ? transform()->position() : bulletStartPoint);
    line->SetPosition(1, bulletEndPoint);
    line->setEnabled(true);
}

void BulletCS::DrawHitLine(Vector3 end) {
    LineRenderer* line = lineRenderer.get();
    if (!line) return;
    startWidth = startWidthFat;
    endWidth = endWidthFat;
    line->SetWidth(startWidth, endWidth);
    line->startColor = line->endColor = hitColor;
    bulletEndPoint = end;
    line->SetPosition(0, isPlayer ? transform()->position() : bulletStartPoint);
    line->SetPosition(1, bulletEndPoint);
    line->setEnabled(true);
}

void BulletCS::HideBulletLine() {
    if (LineRenderer* line = lineRenderer.get()) {
        line->SetPosition(0, transform()->position());
        line->SetPosition(1, transform()->position());
        line->setEnabled(false);
    }
    // Switching off is what returns a pooled bullet. In debug mode the object stays on, so a
    // pooled copy remains busy.
    if (!doDebug) gameObject()->SetActive(false);
}

void BulletCS::LateUpdate() {
    if (Time::time() > lineDuration) {
        HideBulletLine();
        return;
    }
    if (!doAnimate) return;
    LineRenderer* line = lineRenderer.get();
    if (!line) return;
    // Widths close a share of the gap per frame: at 0.02 s the share is 0.04, and a start width of
    // 0.22 becomes 0.2124. The clamp stops a frame over 0.5 s from overshooting.
    const float f = std::clamp(2 * Time::deltaTime(), 0.0f, 1.0f);
    line->startWidth += (0.03f - line->startWidth) * f;
    line->endWidth += (0.05f - line->endWidth) * f;
}
