/*
 * Each frame the line is redrawn from this object to the first thing in its way, or hidden if the
 * alert does not hold.
 */
#include "weapons/Laserpoint.h"

#include "engine/core/register.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "game/GameManager.h"
#include "weapons/Alert.h"

using namespace eng;

REGISTER_COMPONENT(Laserpoint) {
    t.field("alertMode", &Laserpoint::alertMode).field("lineRenderer", &Laserpoint::lineRenderer);
    t.field("mask", &Laserpoint::mask).field("distance", &Laserpoint::distance);
}

void Laserpoint::Update() {
    if (isAlerted()) DrawLaser(transform()->forward());
    else HideLaser();
}

bool Laserpoint::isAlerted() const { return weapons::AlertHolds(static_cast<int>(alertMode)); }

void Laserpoint::DrawLaser(Vector3 dir) {
    LineRenderer* line = lineRenderer.get();
    if (!line) return;
    const Vector3 from = transform()->position();
    RaycastHit hit;
    const float reach = static_cast<float>(distance);
    // With no hit the end is worked out from dir, which must have unit length for the line to be
    // as long as distance: 99 units by default.
    const Vector3 end = Physics::Raycast(from, dir, hit, reach, mask) ? hit.point : from + dir * reach;
    line->SetPosition(0, from);
    line->SetPosition(1, end);
    line->setEnabled(true);
}

void Laserpoint::HideLaser() {
    LineRenderer* line = lineRenderer.get();
    // A line already off is left alone; otherwise both ends are drawn in to this object, so no old
    // beam stays stored.
    if (!line || !line->enabled()) return;
    line->setEnabled(false);
    line->SetPosition(0, transform()->position());
    line->SetPosition(1, transform()->position());
}
