/*
 * Puts the bench models into the mesh registry in two stages. Static initialisation registers the
 * finished wheels and, for each garage car, an empty mesh under its bench name. The first
 * FillBenchBodies call then copies the paint mesh of each car's template into that registered
 * mesh.
 */
#include "devtools/BenchModels.h"

#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "vehicles/CarPaints.h"
#include "vehicles/car_shapes.h"

namespace devtools {

namespace {

// Registration and filling both look a body up by this name, so it has to come out the same each
// time: "LIGHT VAN" gives "kori_LIGHT_VAN".
std::string bodyName(const CarShape& car) {
    std::string name = std::string("kori_") + car.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

// A tyre on its side, so that its vertical half-extent is its radius.
eng::MeshPtr wheel(const std::string& name, float radius) {
    auto mesh = std::make_shared<eng::Mesh>(name);
    mesh->Append(*eng::primitives::Cylinder(radius, 0.28f, 16),
                 eng::Matrix4x4::TRS({}, eng::Quaternion::Euler(0, 0, 90), {1, 1, 1}));
    mesh->RecalculateBounds();
    return mesh;
}

const bool kRegistered = [] {
    for (const CarShape& car : GarageCars()) eng::Meshes::Register(bodyName(car), std::make_shared<eng::Mesh>(bodyName(car)));
    // Each a hair over its size: the size bench rounds the radius down to the centimetre.
    const std::pair<const char*, float> wheels[] = {
        {"rengas32", 0.3205f}, {"rengas36", 0.3605f}, {"rengas40", 0.4005f}, {"rengas45", 0.4505f}};
    for (const auto& [name, radius] : wheels) eng::Meshes::Register(name, wheel(name, radius));
    CarPaints::vehiclePaints();  // registers the paints by name
    return true;
}();

}  // namespace

void FillBenchBodies() {
    static bool filled = false;
    if (filled) return;
    // Set before the loop, so the work is tried once; a car skipped below for want of a template
    // or paint mesh keeps its empty body.
    filled = true;
    for (const CarShape& car : GarageCars()) {
        const eng::GameObject* original = eng::Templates::Get(CarTemplateName(car));
        const eng::Transform* paint = original ? original->transform()->Find("body/paint") : nullptr;
        const auto* filter = paint ? paint->gameObject()->GetComponent<eng::MeshFilter>() : nullptr;
        if (!filter || !filter->sharedMesh) continue;
        eng::MeshPtr body = eng::Meshes::Get(bodyName(car));
        // Emptied and refilled in place, with no new registration.
        body->Clear();
        body->Append(*filter->sharedMesh, eng::Matrix4x4::identity());
        body->RecalculateBounds();
    }
}

}  // namespace devtools
