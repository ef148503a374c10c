/*
 * Registers the three marker components and ties each setting's name to its member. Roadblock has
 * no settings, so its body is empty. A setting added to the header stays out of these tables until
 * it is listed here under a name as well.
 */
#include "opponents/PoliceMarkers.h"

#include "engine/core/register.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "opponents/CurrentVisibility.h"

REGISTER_COMPONENT(Alert) { t.field("radius", &Alert::radius); }

REGISTER_COMPONENT(ChaseSpawnpoint) {
    using C = ChaseSpawnpoint;
    t.field("randomize", &C::randomize).field("frequency", &C::frequency).field("minDistance", &C::minDistance);
    t.field("maxDistance", &C::maxDistance).field("currentDistance", &C::currentDistance);
    t.field("distanceOK", &C::distanceOK).field("rendi", &C::rendi).field("checkVisibility", &C::checkVisibility);
    t.field("checkDistance", &C::checkDistance).field("currVis", &C::currVis).field("ready", &C::ready);
    t.field("doDebug", &C::doDebug).field("debugTM", &C::debugTM).field("followPlayer", &C::followPlayer);
    t.field("followGoal", &C::followGoal);
}

REGISTER_COMPONENT(Roadblock) {}
