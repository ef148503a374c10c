/*
 * Stores the shooter and hands the same transform on to the single laser and to each one in the
 * list.
 */
#include "weapons/IgnoreMaster.h"

#include "engine/core/register.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "weapons/Laser.h"

REGISTER_COMPONENT(IgnoreMaster) {
    t.field("myMaster", &IgnoreMaster::myMaster);
    t.field("laserScript", &IgnoreMaster::laserScript).field("laserScripts", &IgnoreMaster::laserScripts);
}

void IgnoreMaster::SetMaster(eng::Transform* newMaster) {
    myMaster = newMaster;
    if (Laser* laser = laserScript.get()) laser->SetMaster(newMaster);
    // Empty handles are skipped, so either field may be left unfilled.
    for (const eng::Handle<Laser>& l : laserScripts)
        if (Laser* laser = l.get()) laser->SetMaster(newMaster);
}
