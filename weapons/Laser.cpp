/*
 * Carries one pooled bolt from launch to switch-off. OnEnable resets the pose, launches the body
 * and clears the flags. Update then animates the bolt and times it out, while OnTriggerEnter
 * ignores a contact, ends the bolt at a wall or passes the contact to DealDamage. isDone lets a
 * launch act on one contact at most, and removed stops the timeout from repeating.
 */
#include "weapons/Laser.h"

#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "weapons/BulletPooler.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;

REGISTER_COMPONENT(Laser) {
    t.field("mask", &Laser::mask).field("myRoot", &Laser::myRoot).field("rb", &Laser::rb);
    t.field("force", &Laser::force).field("upDir", &Laser::upDir).field("yFix", &Laser::yFix);
    t.field("delay", &Laser::delay).field("doDebug", &Laser::doDebug).field("myRend", &Laser::myRend);
    t.field("isEnemy", &Laser::isEnemy).field("damageType", &Laser::damageType);
    t.field("removeOnCollision", &Laser::removeOnCollision).field("collideDefaultLayer", &Laser::collideDefaultLayer);
    t.field("myCol", &Laser::myCol).field("startingZ", &Laser::startingZ).field("doScale", &Laser::doScale);
    t.field("doColorize", &Laser::doColorize).field("zeroRotation", &Laser::zeroRotation);
    t.field("noDamage", &Laser::noDamage).field("myMaster", &Laser::myMaster);
    t.field("isDone", &Laser::isDone).field("removed", &Laser::removed);
    t.op("Remove", &Laser::Remove);
}

namespace {
// An enemy bolt's damage copy goes away after this long; its lifetime component has
// switched it off long before.
constexpr float kOneOffLife = 6;
}

void Laser::OnEnable() {
    Transform* t = transform();
    // The pose is rebuilt in order: position, rotation, then the yFix shift, which follows the up
    // axis left by the rotation reset. A yFix of 0.5 lifts an upright bolt by half a unit.
    t->setLocalPosition({0, 0, static_cast<float>(startingZ)});
    if (zeroRotation) t->setLocalRotation(Quaternion::identity());
    if (doScale) t->setLocalScale(Vector3::one());
    birthTime = Time::time();
    if (yFix != 0) t->setPosition(t->position() + t->up() * yFix);
    projectile::Launch(rb.get(), t, force, upDir);
    removed = false;
    // Cleared before the collider is toggled below, because OnTriggerEnter drops every contact
    // while this is set.
    isDone = false;
    // Switched off and on so that what is already inside counts as entering.
    if (BoxCollider* col = myCol.get()) {
        col->setEnabled(false);
        col->setEnabled(true);
    }
}

void Laser::OnDisable() {
    projectile::ZeroVelocity(rb.get());
    isDone = false;
}

void Laser::Update() {
    if (doScale) look.Scale(transform());
    if (doColorize) look.Shimmer(birthTime, myRend.get());
    // With the default delay of 3.8, a bolt launched at time 10 goes on the first frame past 13.8.
    if (!removed && Time::time() > birthTime + delay) Remove();
}

void Laser::SetMaster(Transform* newMaster) {
    myMaster = newMaster;
    if (doDebug && newMaster) MyDebug::Log("master set: ", newMaster->gameObject()->name());
}

void Laser::OnTriggerEnter(Collider* other) {
    if (isDone || !other) return;
    // The comparison uses the root of whatever was touched, so myMaster has to be a root transform
    // to match.
    if (myMaster && other->transform()->root() == myMaster.get()) return;
    GameObject* go = other->gameObject();
    // Tested before the mask, so a wall on layer 0 stops the bolt even when mask leaves that layer
    // out. Without removeOnCollision this branch is skipped and the mask alone decides.
    if (collideDefaultLayer && removeOnCollision && go->layer() == 0) {
        if (doDebug) MyDebug::Log("projectile hit: ", go->name());
        isDone = true;
        if (ExplosionPooler* fx = ExplosionPooler::current.get())
            if (GameObject* debris = fx->getConcreteDebris(0)) {
                debris->transform()->setPosition(transform()->position());
                debris->SetActive(true);
            }
        // The wall stopped the bolt: nothing behind it is hurt.
        Remove();
        return;
    }
    if (!(mask & LayerMask::Bit(go->layer()))) return;
    if (doDebug) MyDebug::Log("Laser Rifle TRIGGER hit with ", go->name());
    DealDamage(projectile::Foot(other));
}

void Laser::DealDamage(Vector3 point) {
    // Set even when no damage object can be had. A bolt that flies on after its hit therefore
    // hurts nothing more until it is switched off and on again.
    isDone = true;
    BulletPooler* pool = BulletPooler::current.get();
    if (!noDamage && pool) {
        if (doDebug) MyDebug::Log("dealing damage");
        GameObject* damage = nullptr;
        if (isEnemy) {
            // Enemy bolts draw on the pool's enemy damage; a copy of the round's template is
            // made only when none is free.
            damage = pool->getEDamage(0);
            if (!damage)
                if (GameManager* gm = GameManager::Instance.get())
                    if (const GameObject* original = gm->getEnemyDamage()) {
                        // Created inactive so that it can be placed before it wakes; the shared
                        // code below switches it on.
                        damage = InstantiateInactive(original, point, Quaternion::identity());
                        damage->setName("enemyDAMAGE");
                        Destroy(damage, kOneOffLife);
                    }
        } else {
            // The player's side makes no spare copy: if the pool returns null, the hit deals no
            // damage.
            damage = pool->getPDamage(damageType);
        }
        if (damage) {
            damage->transform()->SetParent(nullptr);
            damage->transform()->SetPositionAndRotation(point, Quaternion::identity());
            damage->SetActive(true);
        } else if (doDebug) {
            Debug::Log("error getting damage from pool");
        }
    }
    if (removeOnCollision) Remove();
}

void Laser::Remove() {
    removed = true;
    isDone = true;
    if (GameObject* root = myRoot.get()) root->SetActive(false);
    else gameObject()->SetActive(false);
}
