// The hit router on every damageable thing: it knows which damage receiver sits on its object
// and hands each hit to it. Damage objects and the walker kill call Hit; the receiver is found
// once, at the router's first frame.
#pragma once

#include "engine/core/gameobject.h"

class Hitpoints;

class Osuma : public eng::Component {
public:
    enum class DamageModule : int { Hitpoints = 0, Breakable = 1, Walker = 2, WalkerCop = 3, Helicopter = 4 };

    DamageModule myModule = DamageModule::Hitpoints;
    eng::Handle<Hitpoints> hitpointsScript;
    // The people, the helicopter and the breakable props are reached by their declared
    // operations, so a router works whether or not their code is in the build.
    eng::Handle<eng::Component> breakableScript, walkerScript, walkerCopScript, helicopterScript;

    void Start() override;
    void Hit(int damage, bool projectile, bool flammable);
};
