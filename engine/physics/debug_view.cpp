// Collider outlines (their world boxes) and wheels (suspension ray and rim) as lines.
#include "engine/physics/debug_view.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace eng {

namespace {

void box(std::vector<DebugLine>& out, const Bounds& b, Color c) {
    Vector3 lo = b.min(), hi = b.max();
    Vector3 p[8];
    // The bits of i pick the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
    // is hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i) p[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    // An edge joins two corners that differ in one bit: four along x, then four along y, then four
    // along z.
    const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (auto& e : edges) out.push_back({p[e[0]], p[e[1]], c});
}

}  // namespace

void PhysicsDebug::CollectLines(std::vector<DebugLine>& out) {
    for (Collider* c : FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        // Tested before the box, as a wheel is a Collider too and would otherwise get an outline
        // as well.
        if (auto* w = dynamic_cast<WheelCollider*>(c)) {
            Vector3 pos;
            Quaternion rot;
            w->GetWorldPose(pos, rot);
            Vector3 top = w->transform()->TransformPoint(w->center());
            // Runs from the wheel's centre point on the object down to the bottom of the rim.
            out.push_back({top, pos - w->transform()->up() * w->radius(), w->isGrounded() ? Color::green() : Color::red()});
            Vector3 f = rot * Vector3::forward() * w->radius(), u = rot * Vector3::up() * w->radius();
            for (int i = 0; i < 12; ++i) {
                // Twelve chords of 30 degrees close the rim; i = 3 spans 90 to 120 degrees.
                float a0 = i * kPi / 6, a1 = (i + 1) * kPi / 6;
                out.push_back({pos + f * std::cos(a0) + u * std::sin(a0), pos + f * std::cos(a1) + u * std::sin(a1),
                               Color::yellow()});
            }
            continue;
        }
        Color col = c->isTrigger() ? Color::cyan() : (c->attachedRigidbody() ? Color::green() : Color::gray());
        box(out, c->bounds(), col);
    }
}

}  // namespace eng
