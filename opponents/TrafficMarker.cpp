// The traffic marker template "TrafficMarker": a Waypoint tagged "WaypointCar" that sees
// the civilian cars' layer within 5 m, and a renderer that is never drawn (its mesh has
// corners but no faces) whose view notices tell the pooled traffic whether a camera sees
// the marker.
#include <memory>

#include "engine/core/layers.h"
#include "engine/core/templates.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "opponents/CurrentVisibility.h"
#include "opponents/Waypoint.h"

using namespace eng;

namespace {

constexpr float kCheckRadius = 5;
constexpr int kCarLayer = 0;

MeshPtr Corners() {
    static const MeshPtr mesh = [] {
        auto m = std::make_shared<Mesh>("TrafficMarkerBounds");
        m->setVertices({{-1, 0, -1}, {1, 4, 1}});
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

void BuildMarker(GameObject* root) {
    root->setTag(Name("WaypointCar"));
    // The check radius is half the marker's x scale.
    root->transform()->setLocalScale({kCheckRadius * 2, 1, kCheckRadius * 2});
    auto* wp = root->AddComponent<Waypoint>();
    wp->mask = LayerMask::Bit(kCarLayer);
    root->AddComponent<MeshFilter>()->setMesh(Corners());
    root->AddComponent<MeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
    root->AddComponent<CurrentVisibility>();
}

const bool kRegistered = [] {
    Templates::Register("TrafficMarker", BuildMarker);
    return true;
}();

}  // namespace
