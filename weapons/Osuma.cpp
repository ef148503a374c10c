/*
 * Turns a hit into a call on one receiver, chosen by myModule. Start looks up just the component
 * that module names, and Hit reads the matching handle, so an empty handle makes the hit do
 * nothing. Hitpoints is called directly; the others go through operations found by name at run
 * time.
 */
#include "weapons/Osuma.h"

#include "engine/core/register.h"
#include "engine/core/typeinfo.h"
#include "presentation/SoundManager.h"
#include "vehicles/Hitpoints.h"

using namespace eng;

REGISTER_COMPONENT(Osuma) {
    t.field("myModule", &Osuma::myModule);
    t.field("hitpointsScript", &Osuma::hitpointsScript);
    t.field("breakableScript", &Osuma::breakableScript);
    t.field("walkerScript", &Osuma::walkerScript);
    t.field("walkerCopScript", &Osuma::walkerCopScript);
    t.field("helicopterScript", &Osuma::helicopterScript);
}

namespace {
const Name kGotShot("GotShot"), kGotHit("GotHit");

// Returns quietly when the receiver is empty or its type has registered no operation of that name.
void Call(Component* receiver, Name op, int damage) {
    if (!receiver) return;
    if (const OpInfo* info = receiver->type().findOp(op)) {
        std::string error;
        info->call(receiver, Value(damage), error);
    }
}

void ShotSound() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->SomethingGotShot();
}
}  // namespace

void Osuma::Start() {
    GameObject* go = gameObject();
    switch (myModule) {
        case DamageModule::Hitpoints: hitpointsScript = go->GetComponent<Hitpoints>(); break;
        case DamageModule::Breakable: breakableScript = go->GetComponent("Breakable"); break;
        case DamageModule::Walker: walkerScript = go->GetComponent("Walker"); break;
        case DamageModule::WalkerCop: walkerCopScript = go->GetComponent("WalkerCop"); break;
        case DamageModule::Helicopter: helicopterScript = go->GetComponent("Helicopter"); break;
    }
}

void Osuma::Hit(int damage, bool projectile, bool flammable) {
    if (damage <= 0) return;
    switch (myModule) {
        case DamageModule::Hitpoints:
            if (Hitpoints* hp = hitpointsScript.get()) {
                // Damage that is not from a projectile goes through GotHit and makes no shot sound
                // here.
                if (!projectile) {
                    hp->GotHit(damage);
                    break;
                }
                // The sound needs a projectile that is not flammable and a target with
                // curVisibility set; the damage on the next line lands either way.
                if (!flammable && hp->curVisibility) ShotSound();
                hp->GotShot(damage);
            }
            break;
        case DamageModule::Breakable:
            // Rams and blasts reach props through their own contacts, not through here.
            if (breakableScript && projectile) {
                if (!flammable) ShotSound();
                Call(breakableScript.get(), kGotShot, damage);
            }
            break;
        // The projectile flag picks the operation: damage 3 becomes GotShot(3) when it is set and
        // GotHit(3) when it is not.
        case DamageModule::Walker: Call(walkerScript.get(), projectile ? kGotShot : kGotHit, damage); break;
        case DamageModule::WalkerCop: Call(walkerCopScript.get(), projectile ? kGotShot : kGotHit, damage); break;
        // The helicopter sorts out weak hits itself.
        case DamageModule::Helicopter: Call(helicopterScript.get(), kGotShot, damage); break;
    }
}
