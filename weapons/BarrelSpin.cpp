/*
 * Turns its object about the local up axis each frame, in proportion to the linked gun's heat.
 */
#include "weapons/BarrelSpin.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "weapons/GunControl2.h"

REGISTER_COMPONENT(BarrelSpin) {
    t.field("gun", &BarrelSpin::gun).field("fullSpeed", &BarrelSpin::fullSpeed);
}

void BarrelSpin::Update() {
    const GunControl2* g = gun.get();
    if (!g || g->gunType < 0 || g->gunType >= GunControl2::kWeapons) return;
    const float warm = g->minTemp[static_cast<size_t>(g->gunType)];
    // With warm at 20 and a temperature of 5 the share is 0.25, so 1440 becomes 360 degrees a
    // second. The test on warm avoids dividing by zero.
    const float share = warm > 0 ? std::min(1.0f, g->gunTemperature / warm) : (g->gunTemperature > 0 ? 1.0f : 0.0f);
    if (share > 0) transform()->Rotate(eng::Vector3::up(), fullSpeed * share * eng::Time::deltaTime(), false);
}
