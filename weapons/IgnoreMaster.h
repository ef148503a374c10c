// Tells an enemy projectile's lasers who fired them, so that their bolts spare the shooter.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

class Laser;

class IgnoreMaster : public eng::Component {
public:
    eng::Handle<eng::Transform> myMaster;
    eng::Handle<Laser> laserScript;
    std::vector<eng::Handle<Laser>> laserScripts;

    void SetMaster(eng::Transform* newMaster);
};
