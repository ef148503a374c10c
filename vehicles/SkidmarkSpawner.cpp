/*
 * Lays skid quads for one wheel in the physics step. FixedUpdate tests the wheel's slip and brake
 * torque, and SkidMesh takes a mark from SkidPooler::current and shapes it through LaySkidQuad.
 * The skidding flag and lastPos carry the strip from step to step; a step without a slide clears
 * the flag, so the next slide starts a new strip.
 */
#include "vehicles/SkidmarkSpawner.h"

#include <cmath>
#include <vector>

#include "engine/core/register.h"
#include "engine/physics/wheel_collider.h"
#include "vehicles/SkidPooler.h"
#include "vehicles/SkidmarkerCS.h"

using namespace eng;

namespace {
constexpr float kLift = 0.01f;
const std::array<Vector2, 4> kUvs{Vector2{1, 0}, Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}};
}  // namespace

REGISTER_COMPONENT(SkidmarkSpawner) {
    using S = SkidmarkSpawner;
    t.field("CorrespondingCollider", &S::CorrespondingCollider).field("markWidth", &S::markWidth);
    t.field("skidding", &S::skidding).field("minSidewaysSlip", &S::minSidewaysSlip);
    t.field("minForwardSlip", &S::minForwardSlip);
}

void SkidmarkSpawner::FixedUpdate() {
    const WheelCollider* wheel = CorrespondingCollider.get();
    if (!wheel) return;
    WheelHit hit;
    if (!wheel->GetGroundHit(hit)) hit = WheelHit{};
    // Sideways slip counts in both directions, forward slip just when positive and with brake
    // torque above kHardBrake.
    const bool slides = std::abs(hit.sidewaysSlip) > minSidewaysSlip ||
                        (hit.forwardSlip > minForwardSlip && wheel->brakeTorque() > SkidmarkerCS::kHardBrake);
    if (!slides) {
        skidding = false;
        return;
    }
    SkidMesh(hit.point);
}

// The strip's far edge follows the marker's own object rather than the contact point.
void SkidmarkSpawner::SkidMesh(Vector3 skidPos) {
    SkidPooler* pool = SkidPooler::current.get();
    GameObject* mark = pool ? pool->GetPooledObject() : nullptr;
    // With no mark free, skidding and lastPos stay as they were, so the next quad laid bridges the
    // gap.
    if (!mark) return;
    const Quaternion r = transform()->rotation();
    const Vector3 side{markWidth, kLift, 0}, otherSide{-markWidth, kLift, 0};
    std::vector<Vector3> corners;
    if (!skidding) {
        const Vector3 a = skidPos + r * side, b = skidPos + r * otherSide;
        corners = {a, b, b, a};
        skidding = true;
    } else {
        const Vector3 q = transform()->position();
        corners = {lastPos[1], lastPos[0], q + r * otherSide, q + r * side};
    }
    // Kept as left then right, and read before corners is moved away.
    lastPos = {corners[2], corners[3]};
    LaySkidQuad(mark, std::move(corners), kUvs);
}
