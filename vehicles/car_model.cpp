/*
 * Assembles a complete car under a root object from the numbers in a CarShape. The body style and
 * the extras flags first add boxes, wedges, spheres and cylinders to two meshes, which become the
 * children "paint" and "detail" of "body". BuildCar then adds the rigid body, CarControl, the
 * wheels, lamps, gun mounts and boost flame, and finishes with damage model, driver and sounds.
 * The order matters: lamps and sounds need the CarControl, and the damage model finds the paint by
 * its path. Positions are measured from the body's centre, with +z towards the nose and +x to the
 * right.
 */
#include "vehicles/car_model.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "opponents/NPC.h"
#include "presentation/CarSounds.h"
#include "vehicles/CarControl.h"
#include "vehicles/CarPaints.h"
#include "vehicles/CopLight.h"
#include "vehicles/car_links.h"

using namespace eng;

namespace {

const Color kGlass{0.12f, 0.16f, 0.22f}, kTrim{0.09f, 0.09f, 0.1f}, kChrome{0.75f, 0.77f, 0.8f},
    kTyre{0.07f, 0.07f, 0.07f}, kRim{0.6f, 0.62f, 0.66f}, kSeat{0.3f, 0.18f, 0.12f}, kHull{0.95f, 0.95f, 0.95f},
    kSteel{0.4f, 0.42f, 0.45f};
constexpr float kSuspensionDistance = 0.3f;
constexpr float kSpringTarget = 0.3f;  // rest point of the spring, a fraction of the travel

// Two meshes grow as parts are added: one in the car's paint, one with vertex colours for
// everything else (glass, trim, chrome, accents).
struct Parts {
    Mesh paint{"paint"};
    Mesh detail{"detail"};
    // Centre and size are in car space, and the rotation turns the box about its own centre. A
    // null tint is for the paint mesh, which takes its colour from the car's paint material
    // instead.
    void box(Mesh& into, Vector3 centre, Vector3 size, const Color* tint, float bevel = 0, Vector3 euler = {}) {
        MeshPtr shape = bevel > 0 ? primitives::BevelledBox(size, bevel) : primitives::Box(size);
        into.Append(*shape, Matrix4x4::TRS(centre, Quaternion::Euler(euler), Vector3::one()), tint);
    }
    void painted(Vector3 c, Vector3 s, float bevel = 0, Vector3 euler = {}) { box(paint, c, s, nullptr, bevel, euler); }
    void coloured(Color col, Vector3 c, Vector3 s, float bevel = 0, Vector3 euler = {}) {
        box(detail, c, s, &col, bevel, euler);
    }
    // The target mesh is a parameter here because the boat's bow belongs to the paint and the tail
    // fins to the detail.
    void wedge(Mesh& into, Vector3 c, Vector3 s, const Color* tint, Vector3 euler = {}) {
        into.Append(*primitives::Wedge(s), Matrix4x4::TRS(c, Quaternion::Euler(euler), Vector3::one()), tint);
    }
    // The unit sphere has radius 0.5, so scale reads directly as the diameter on each axis: {0.05,
    // 0.3, 0.3} is a thin disc 0.3 across.
    void sphere(Color col, Vector3 c, Vector3 scale) {
        detail.Append(*primitives::Sphere(0.5f, 14, 8), Matrix4x4::TRS(c, Quaternion::identity(), scale), &col);
    }
    // An unrotated cylinder stands upright; callers turn it 90 degrees about x to lay it along the
    // car.
    void cylinder(Color col, Vector3 c, float r, float h, Vector3 euler) {
        detail.Append(*primitives::Cylinder(r, h, 12), Matrix4x4::TRS(c, Quaternion::Euler(euler), Vector3::one()),
                      &col);
    }
};

GameObject* Child(GameObject* parent, const char* name, Vector3 localPos = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(localPos);
    return go;
}

MeshRenderer* Show(GameObject* go, MeshPtr mesh, MaterialPtr material) {
    go->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->setSharedMaterial(std::move(material));
    return r;
}

// One material serves the detail mesh of every car, so a change made to it shows on all of them;
// differences between cars belong in the vertex colours.
MaterialPtr VertexColoured() {
    static MaterialPtr m = std::make_shared<Material>("car detail");
    return m;
}

// Lower body and cabin by style. y0 is the body's bottom, y1 its top.
void BodyAndCabin(Parts& p, const CarShape& s, const Color& accent) {
    float L = s.length, W = s.width, h = s.bodyHeight, ch = s.cabinHeight;
    float y1 = h / 2;
    // The cabin's ends are fractions of the length, counted from the centre: on a car 4 long, a
    // cabinFront of 0.15 puts the windscreen end at z = 0.6.
    float zf = s.cabinFront * L, zb = s.cabinBack * L;
    // The minimum keeps the cabin solid when the two fractions meet or are swapped, which would
    // otherwise give a zero or negative box length.
    float cabinLen = std::max(zf - zb, 0.4f);
    float cz = (zf + zb) / 2;
    float inset = W * 0.08f;
    float bevel = std::min(h, W) * 0.18f;
    const Color& roofTint = (s.extras & kTwoTone) ? accent : Color::white();
    // Two-tone moves the roof from the paint mesh to the detail mesh, where it can carry the
    // accent colour. Only closedCabin calls this, so the flag changes nothing on the bus, buggy,
    // roadster and bubble.
    auto roof = [&](float z, float len, float wid, float top) {
        if (s.extras & kTwoTone) p.coloured(roofTint, {0, top, z}, {wid, 0.08f, len}, 0.03f);
        else p.painted({0, top, z}, {wid, 0.08f, len}, 0.03f);
    };
    // The glass stands on the body's top, y1, and the roof slab is centred on the glass's upper
    // edge, so half of its 0.08 thickness sinks in and no gap shows.
    auto closedCabin = [&](float z, float len, float wid, float height) {
        p.coloured(kGlass, {0, y1 + height / 2, z}, {wid, height, len}, height * 0.2f);
        roof(z, len * 0.92f, wid + 0.02f, y1 + height);
        // Pillars at the four corners keep the glass box from reading as one dark block.
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                p.painted({sx * (wid / 2 - 0.03f), y1 + height / 2, z + sz * (len / 2 - 0.06f)}, {0.08f, height, 0.1f});
    };

    switch (s.style) {
    case BodyStyle::Sedan:
    case BodyStyle::Hatch:
    case BodyStyle::Sports:
    case BodyStyle::Wagon:
    case BodyStyle::Van:
        p.painted({0, 0, 0}, {W, h, L}, bevel);
        closedCabin(cz, cabinLen, W - 2 * inset, ch);
        break;
    case BodyStyle::Pickup:
        p.painted({0, 0, 0}, {W, h, L}, bevel);
        closedCabin(cz, cabinLen, W - 2 * inset, ch);
        // The open bed: low walls round a dark floor behind the cabin.
        {
            // The bed leaves 0.1 free behind the cabin and at the tail. With L = 5 and zb = -0.2
            // it runs from -0.3 to -2.4, so bedLen is 2.1 and bz is -1.35. A cabin reaching almost
            // to the tail would make bedLen negative.
            float bedFront = zb - 0.1f, bedBack = -L / 2 + 0.1f, bedLen = bedFront - bedBack, bz = (bedFront + bedBack) / 2;
            for (float sx : {-1.0f, 1.0f}) p.painted({sx * (W / 2 - 0.05f), y1 + 0.2f, bz}, {0.1f, 0.4f, bedLen});
            p.painted({0, y1 + 0.2f, bedBack}, {W, 0.4f, 0.1f});
            // The floor's upper face lies 0.025 above the body's top, which lets the dark colour
            // show instead of flickering against the paint.
            p.coloured(kTrim, {0, y1 + 0.01f, bz}, {W - 0.2f, 0.03f, bedLen});
        }
        break;
    case BodyStyle::Truck: {
        p.painted({0, 0, 0}, {W, h, L}, bevel);
        closedCabin(cz, cabinLen, W - 0.1f, ch);
        // The cargo box begins 0.15 behind the cabin and ends flush with the tail. Its centre
        // height, 0.6 of ch, is half its own height of 1.2 ch, so it rests exactly on the body.
        float boxFront = zb - 0.15f, boxBack = -L / 2, boxLen = boxFront - boxBack;
        p.coloured(accent, {0, y1 + ch * 0.6f, (boxFront + boxBack) / 2}, {W + 0.05f, ch * 1.2f, boxLen}, 0.05f);
        break;
    }
    case BodyStyle::Semi:
        p.painted({0, 0, 0}, {W, h, L}, bevel);
        closedCabin(cz, cabinLen, W - 0.1f, ch);
        p.painted({0, y1 + ch + 0.3f, cz - cabinLen * 0.15f}, {W - 0.2f, 0.55f, cabinLen * 0.7f}, 0.1f);
        // The bare frame is centred between the cabin's back and the tail and is 0.2 shorter than
        // that gap, leaving 0.1 at each end.
        p.coloured(kTrim, {0, y1 + 0.1f, (zb - L / 2) / 2}, {W * 0.6f, 0.2f, zb + L / 2 - 0.2f});
        break;
    case BodyStyle::Bus:
        p.painted({0, 0, 0}, {W, h, L}, bevel);
        p.coloured(kGlass, {0, y1 + ch * 0.45f, cz}, {W - 0.06f, ch * 0.9f, cabinLen}, 0.05f);
        // The roof spans 0.84 to 1.06 of ch above the body while the glass ends at 0.9, so the two
        // overlap and close the seam.
        p.painted({0, y1 + ch * 0.95f, cz}, {W, ch * 0.22f, cabinLen + 0.04f}, 0.06f);
        break;
    case BodyStyle::Buggy: {
        // At 0.6 of the height and lowered by 0.2 h, the tub keeps the common underside at -h/2
        // but ends at 0.1 h, well below y1. The cage and the extras still measure from y1.
        p.painted({0, -h * 0.2f, 0}, {W * 0.7f, h * 0.6f, L}, bevel);
        p.coloured(kSeat, {0, y1 - 0.05f, cz}, {W * 0.5f, 0.35f, 0.5f});
        float top = y1 + ch;
        for (float sx : {-1.0f, 1.0f}) {
            p.coloured(kTrim, {sx * W * 0.33f, y1 + ch / 2, zf}, {0.07f, ch, 0.07f}, 0, {-15, 0, 0});
            p.coloured(kTrim, {sx * W * 0.33f, y1 + ch / 2, zb}, {0.07f, ch, 0.07f});
            p.coloured(kTrim, {sx * W * 0.33f, top, cz}, {0.07f, 0.07f, cabinLen});
        }
        // The crossbar sits 0.1 behind zf because the front posts lean back about their middles:
        // with ch = 0.8 the top moves 0.4 * sin 15°, about 0.1.
        p.coloured(kTrim, {0, top, zf - 0.1f}, {W * 0.7f, 0.07f, 0.07f});
        p.coloured(kTrim, {0, top, zb}, {W * 0.7f, 0.07f, 0.07f});
        break;
    }
    case BodyStyle::Roadster:
        p.painted({0, 0, 0}, {W, h, L}, bevel * 1.5f);
        p.coloured(kSeat, {0, y1 + 0.1f, cz}, {W * 0.7f, 0.25f, cabinLen * 0.6f});
        p.coloured(kGlass, {0, y1 + ch / 2, zf}, {W * 0.8f, ch, 0.05f}, 0, {-25, 0, 0});
        // Mudguards over the wheels mark the old-style roadster.
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-0.33f, 0.33f})
                p.painted({sx * (W / 2 + 0.05f), y1 - 0.05f, sz * L}, {0.3f, 0.12f, s.wheelRadius * 2.6f}, 0.04f);
        break;
    case BodyStyle::Bubble:
        p.painted({0, 0, 0}, {W, h, L}, h * 0.45f);
        // The dome is 1.3 ch high and centred 0.35 ch above the body, so its top lands exactly on
        // y1 + ch and the rest is sunk into the body.
        p.sphere(kGlass, {0, y1 + ch * 0.35f, cz}, {W * 0.95f, ch * 1.3f, cabinLen * 1.1f});
        p.sphere(accent, {0, y1 + ch * 0.95f, cz}, {0.35f, 0.15f, 0.35f});
        break;
    case BodyStyle::Boat: {
        const Color* none = nullptr;
        p.painted({0, 0, -L * 0.1f}, {W, h, L * 0.8f}, bevel);
        // The hull covers -0.5 L to 0.3 L and this wedge continues from 0.3 L to 0.5 L, so
        // together they fill the full length that the collider and lamps assume.
        p.wedge(p.paint, {0, 0, L * 0.4f}, {W, h, L * 0.2f}, none);
        closedCabin(cz, cabinLen, W - 2 * inset, ch);
        p.coloured(kHull, {0, -h / 2 + 0.1f, 0}, {W + 0.04f, 0.1f, L * 0.8f});
        break;
    }
    }
}

// Each flag is tested by itself, so extras combine freely. Everything here goes into the detail
// mesh, and so the paint material never colours it.
void Extras(Parts& p, const CarShape& s, const Color& accent) {
    float L = s.length, W = s.width, h = s.bodyHeight, y1 = h / 2, ch = s.cabinHeight;
    float zf = s.cabinFront * L, zb = s.cabinBack * L, cz = (zf + zb) / 2;
    unsigned e = s.extras;
    // The grille on every car; the bumpers are loose parts of the damage model.
    p.coloured(kTrim, {0, 0.05f, L / 2 + 0.01f}, {W * 0.45f, h * 0.3f, 0.04f});
    if (e & kSpoiler) {
        p.coloured(accent, {0, y1 + 0.28f, -L / 2 + 0.2f}, {W * 0.9f, 0.06f, 0.35f});
        for (float sx : {-1.0f, 1.0f}) p.coloured(kTrim, {sx * W * 0.35f, y1 + 0.14f, -L / 2 + 0.22f}, {0.06f, 0.28f, 0.1f});
    }
    if (e & kHoodScoop) p.coloured(kTrim, {0, y1 + 0.08f, (zf + L / 2) / 2}, {W * 0.3f, 0.16f, 0.6f}, 0.04f);
    // Two bands run from the windscreen end to the nose; each is 0.02 thick and rises 0.015 above
    // the bonnet so that it stays visible.
    if (e & kStripes)
        for (float sx : {-0.12f, 0.12f}) p.coloured(accent, {sx * W, y1 + 0.005f, (zf + L / 2) / 2}, {W * 0.1f, 0.02f, L / 2 - zf});
    if (e & kRoofRack) {
        float top = y1 + ch + 0.12f;
        for (float sx : {-1.0f, 1.0f}) p.coloured(kChrome, {sx * W * 0.38f, top, cz}, {0.05f, 0.05f, (zf - zb) * 0.8f});
        p.coloured(kTrim, {0, top + 0.12f, cz}, {W * 0.6f, 0.2f, (zf - zb) * 0.5f}, 0.04f);
    }
    if (e & kBullbar) {
        p.coloured(kChrome, {0, 0.05f, L / 2 + 0.22f}, {W * 0.8f, 0.07f, 0.07f});
        for (float sx : {-1.0f, 1.0f}) p.coloured(kChrome, {sx * W * 0.3f, -0.05f, L / 2 + 0.2f}, {0.07f, h * 0.8f, 0.07f});
    }
    if (e & kFins)
        for (float sx : {-1.0f, 1.0f}) p.wedge(p.detail, {sx * (W / 2 - 0.1f), y1 + 0.12f, -L / 2 + 0.35f}, {0.08f, 0.24f, 0.7f}, &accent);
    if (e & kSnorkel) p.coloured(kTrim, {W / 2 - 0.05f, y1 + ch * 0.6f, zf + 0.05f}, {0.12f, ch * 1.2f, 0.12f});
    // The pipes are centred at the cabin's top with a length of 1.4 ch, so they reach from 0.3 ch
    // to 1.7 ch above the body, just behind the cabin.
    if (e & kStacks)
        for (float sx : {-1.0f, 1.0f}) p.cylinder(kChrome, {sx * (W / 2 - 0.15f), y1 + ch, zb - 0.12f}, 0.08f, ch * 1.4f, {});
    if (e & kRoofLamps)
        for (int i = -2; i <= 2; ++i) p.coloured(Color{1, 0.95f, 0.6f}, {i * W * 0.15f, y1 + ch + 0.1f, zf - 0.1f}, {0.16f, 0.12f, 0.08f});
    if (e & kArmour) {
        for (float sx : {-1.0f, 1.0f}) p.coloured(kSteel, {sx * (W / 2 + 0.03f), 0, 0}, {0.05f, h * 0.8f, L * 0.8f});
        p.coloured(kSteel, {0, 0.1f, L / 2 + 0.12f}, {W * 0.9f, h * 0.7f, 0.06f});
    }
    if (e & kClaws)
        for (float sx : {-1.0f, 1.0f}) {
            // Multiplying the yaw by sx mirrors the arms, so both splay outwards to meet the tips,
            // which sit further out at 0.48 W.
            p.coloured(accent, {sx * W * 0.4f, 0.1f, L / 2 + 0.45f}, {0.25f, 0.25f, 0.8f}, 0.08f, {0, sx * 20, 0});
            p.coloured(accent, {sx * W * 0.48f, 0.1f, L / 2 + 0.9f}, {0.12f, 0.3f, 0.35f}, 0.04f);
        }
    if (e & kBoatOnTop) {
        float top = y1 + ch + 0.35f;
        p.coloured(kHull, {0, top, cz - 0.6f}, {W * 0.6f, 0.3f, L * 0.75f}, 0.12f);
        p.coloured(accent, {0, top + 0.16f, cz - 0.6f}, {W * 0.45f, 0.04f, L * 0.6f});
    }
    if (e & kSpots)
        for (int i = 0; i < 6; ++i) {
            // Six spots at steps of 0.14 L run from -0.35 L to 0.35 L, evenly about the middle,
            // with the two colours alternating.
            float z = -L * 0.35f + i * L * 0.14f;
            for (float sx : {-1.0f, 1.0f}) p.sphere(i % 2 ? accent : Color{1, 0.85f, 0.2f}, {sx * W / 2, 0.02f, z}, {0.05f, 0.3f, 0.3f});
        }
    if (e & kSideExhaust)
        for (float sx : {-1.0f, 1.0f}) p.cylinder(kChrome, {sx * (W / 2 + 0.06f), -h / 2 + 0.12f, 0}, 0.06f, L * 0.45f, {90, 0, 0});
}

// Fills the headLights, brakeLights and reverseLights lists of the car, which must therefore exist
// already. The front and tail markers go into no list, so switching those lists leaves them as
// they are.
void AddLights(GameObject* root, const CarShape& s, CarControl* car) {
    float L = s.length, W = s.width, h = s.bodyHeight;
    GameObject* lights = Child(root, "lights");
    MeshPtr lamp = primitives::Box({0.3f, 0.14f, 0.06f});
    auto add = [&](const char* name, Vector3 at, Color c, std::vector<Handle<Renderer>>& into) {
        GameObject* go = Child(lights, name, at);
        go->setTag(Name("CarLight"));
        into.emplace_back(Show(go, lamp, Materials::OfColor(c, Shading::Unlit)));
        return go;
    };
    // Each lamp lights the road with a light of its own, which goes on and off with the lamp.
    auto glow = [](GameObject* lampObject, LightType type, Color c, float intensity, float range, float pitch) {
        GameObject* go = Child(lampObject, "glow");
        go->transform()->setLocalEulerAngles({pitch, 0, 0});
        auto* l = go->AddComponent<Light>();
        l->type = type;
        l->color = c;
        l->intensity = intensity;
        l->range = range;
        l->spotAngle = 60;
        return l;
    };
    float y = h * 0.2f, zf = L / 2 + 0.02f, zr = -L / 2 - 0.02f, x = W / 2 - 0.25f;
    for (float sx : {-1.0f, 1.0f}) {
        // Front lamps that are always lit mark the car's nose even with the headlights off.
        GameObject* marker = Child(lights, "frontLamp", {sx * x, y, zf - 0.01f});
        marker->setTag(Name("CarLight"));
        Show(marker, lamp, Materials::OfColor({0.9f, 0.9f, 0.8f}, Shading::Lit));
        // The switched lamp sits 0.02 further out than the marker at the same spot, so when shown
        // it covers the marker instead of fighting with it for the same surface; the brake lamp
        // does the same at the rear. The pitch of 8 degrees dips the beam onto the road.
        glow(add("headLight", {sx * x, y, zf + 0.01f}, {1, 1, 0.85f}, car->headLights), LightType::Spot,
             {1, 0.95f, 0.8f}, 2.5f, 28, 8);
        GameObject* tail = Child(lights, "tailLamp", {sx * x, y, zr + 0.01f});
        tail->setTag(Name("CarLight"));
        Show(tail, lamp, Materials::OfColor({0.45f, 0.03f, 0.03f}, Shading::Lit));
        glow(add("brakeLight", {sx * x, y, zr - 0.01f}, {1, 0.08f, 0.05f}, car->brakeLights), LightType::Point,
             {1, 0.1f, 0.05f}, 1.2f, 3.5f, 0);
        // Shifting inwards by 0.3, the width of one lamp, sets the reverse lamp edge to edge with
        // the brake lamp: for W = 1.8 the centres are 0.35 and 0.65.
        glow(add("reverseLight", {sx * (x - 0.3f), y, zr - 0.01f}, {1, 1, 1}, car->reverseLights), LightType::Point,
             {1, 1, 1}, 1.0f, 4.5f, 0);
    }
}

// The bar's two halves, and on each a light sprite that pulses and throws its colour around
// the car: police cars light theirs in a chase, garage cars with a bar from the start.
void AddLightBar(GameObject* root, const CarShape& s) {
    float top = s.bodyHeight / 2 + s.cabinHeight + 0.08f;
    float cz = (s.cabinFront + s.cabinBack) * s.length / 2;
    GameObject* bar = Child(root, "lightBar", {0, top, cz});
    bar->setTag(Name("CarLight"));
    // Each half is 0.3 of the width and centred 0.16 from the middle, which leaves a narrow gap of
    // 0.02 of the width between red and blue.
    MeshPtr half = primitives::Box({s.width * 0.3f, 0.1f, 0.2f});
    MeshPtr sprite = primitives::Box({0.18f, 0.12f, 0.18f});
    auto side = [&](const char* name, float x, Color c) {
        Show(Child(bar, "half", {x, 0, 0}), half, Materials::OfColor({c.r * 0.6f, c.g * 0.6f, c.b * 0.6f}, Shading::Lit));
        GameObject* go = Child(bar, name, {x, 0.07f, 0});
        Show(go, sprite, Materials::OfColor(c, Shading::Unlit));
        auto* glow = go->AddComponent<Light>();
        glow->type = LightType::Point;
        glow->color = c;
        glow->intensity = 2.0f;
        glow->range = 7;
        return Handle<GameObject>(go);
    };
    Handle<GameObject> red = side("red", -s.width * 0.16f, {1, 0.05f, 0.05f});
    Handle<GameObject> blue = side("blue", s.width * 0.16f, {0.1f, 0.25f, 1});
    // Both components receive the same two sprite objects; any role other than Police that has a
    // bar gets the second kind.
    if (s.role == CarRole::Police) {
        auto* bars = root->AddComponent<copLight>();
        bars->red = red;
        bars->blue = blue;
    } else {
        auto* bars = root->AddComponent<PlayerCopLight>();
        bars->red = red;
        bars->blue = blue;
    }
}

WheelCollider* AddWheel(GameObject* root, const char* name, Vector3 at, float r, float wheelWidth, float spring) {
    GameObject* go = Child(root, name, at);
    auto* wheel = go->AddComponent<WheelCollider>();
    wheel->setRadius(r);
    wheel->setSuspensionDistance(kSuspensionDistance);
    // The damping ratio of 0.13 is repeated in BuildCar for suspensionDamper, so change the two
    // together.
    wheel->setSuspensionSpring(JointSpring{spring, spring * 0.13f, kSpringTarget});
    GameObject* pivot = Child(go, "pivot");
    GameObject* tire = Child(pivot, "tire");
    // The quarter turn lays the cylinder's axis across the car. It is kept on the tire, so the
    // pivot above it starts unrotated and can be steered or rolled without undoing it.
    tire->transform()->setLocalEulerAngles({0, 0, 90});
    static const MaterialPtr tyre = Materials::OfColor(kTyre);
    static const MaterialPtr rim = Materials::OfColor(kRim);
    Show(tire, primitives::Cylinder(r, wheelWidth, 14), tyre);
    GameObject* hub = Child(tire, "hub");
    // The rim is 0.02 wider than the tyre, so it stands out 0.01 on both faces and is not hidden
    // inside it.
    Show(hub, primitives::Cylinder(r * 0.55f, wheelWidth + 0.02f, 8), rim);
    return wheel;
}

}  // namespace

void BuildCar(GameObject* root, const CarShape& s, bool withDriver) {
    const Color accent = s.accent;
    Parts parts;
    BodyAndCabin(parts, s, accent);
    Extras(parts, s, accent);
    GameObject* body = Child(root, "body");
    // AddDamageModel looks up "body" and "body/paint" by name and gives up silently if either is
    // missing, so renaming these objects would leave the car without hit points.
    Show(Child(body, "paint"), std::make_shared<Mesh>(parts.paint), CarPaints::PaintMaterial(s.paint));
    Show(Child(body, "detail"), std::make_shared<Mesh>(parts.detail), VertexColoured());

    auto* rb = root->AddComponent<Rigidbody>();
    rb->setMass(s.mass);
    rb->setAngularDrag(0.05f);
    // The box covers body and cabin together. With a body 0.6 and a cabin 0.5 high it spans -0.3
    // to 0.8: centre 0.25, height 1.1. If the collider type is not registered the car gets no
    // hull.
    if (auto* hull = carlinks::AddByName<BoxCollider>(root, "BoxCollider")) {
        hull->setCenter({0, s.cabinHeight / 2, 0});
        hull->setSize({s.width, s.bodyHeight + s.cabinHeight, s.length});
    }

    auto* car = root->AddComponent<CarControl>();
    car->rb = Handle<Rigidbody>(rb);
    car->isCivilian = s.role == CarRole::Civilian;
    car->topSpeedKMH = static_cast<float>(s.speedRating) * 1.35f;
    car->wheelRadius = s.wheelRadius;
    bool big = s.mass > 2500;
    car->maxSteeringAngle = big ? 26 : 32;

    // Heavier cars get stiffer springs so that every car rests at about the same point of
    // its travel; the wheel object sits above the wheel's rest point by the travel left.
    float spring = std::max(35000.0f, s.mass * 27);
    car->suspensionSpring = spring;
    car->suspensionDamper = spring * 0.13f;
    // This is the spring's rest point plus the sag under a quarter of the weight. At mass 2000 it
    // is 0.09 + 19620 / 216000, about 0.18, and the same for any car above the spring's floor; a
    // mass of 1000 gives 0.16.
    float restCompression = kSpringTarget * kSuspensionDistance + s.mass * 9.81f / (4 * spring);
    float groundY = -(s.bodyHeight / 2 + s.clearance);
    // With groundY = -0.5, radius 0.35 and 0.18 compression, the wheel object sits at -0.03, and
    // the wheel hangs 0.12 below it to touch the ground at the intended clearance.
    float wheelY = groundY + s.wheelRadius + (kSuspensionDistance - restCompression);
    float wheelWidth = 0.22f + s.wheelRadius * 0.3f;
    // Places the tyre's outer face 0.02 outside the body's side, whatever the wheel width.
    float x = s.width / 2 - wheelWidth / 2 + 0.02f;
    float axle = s.length * (s.style == BodyStyle::Semi || s.style == BodyStyle::Truck ? 0.36f : 0.32f);
    AxleInfo front{Handle<WheelCollider>(AddWheel(root, "WheelFL", {-x, wheelY, axle}, s.wheelRadius, wheelWidth, spring)),
                   Handle<WheelCollider>(AddWheel(root, "WheelFR", {x, wheelY, axle}, s.wheelRadius, wheelWidth, spring)), true,
                   false};
    AxleInfo rear{Handle<WheelCollider>(AddWheel(root, "WheelRL", {-x, wheelY, -axle}, s.wheelRadius, wheelWidth, spring)),
                  Handle<WheelCollider>(AddWheel(root, "WheelRR", {x, wheelY, -axle}, s.wheelRadius, wheelWidth, spring)), false,
                  true};
    car->axleInfos = {front, rear};

    AddLights(root, s, car);
    if (s.extras & kLightBar) AddLightBar(root, s);

    float top = s.bodyHeight / 2 + s.cabinHeight;
    float cz = (s.cabinFront + s.cabinBack) * s.length / 2;
    GameObject* gunRoot = Child(root, "gunRoot", {0, top + 0.05f, cz});
    static const MaterialPtr gunMetal = Materials::OfColor({0.2f, 0.21f, 0.23f});
    Show(Child(gunRoot, "mount"), primitives::Cylinder(0.15f, 0.12f, 10), gunMetal);
    // The guns and shooters objects are bare positions above the cabin, with no mesh or component
    // given to them here.
    Child(root, "guns", {0, top + 0.15f, cz});
    Child(root, "shooters", {0, top + 0.15f, cz + 0.4f});
    GameObject* particles = Child(root, "particles", {0, -s.bodyHeight / 4, -s.length / 2 - 0.1f});
    GameObject* flameObject = Child(particles, "boost");
    // Turned to face backwards, so the flame leaves the tail.
    flameObject->transform()->setLocalEulerAngles({0, 180, 0});
    auto* flame = flameObject->AddComponent<ParticleSystem>();
    flame->startLifetime = 0.25f;
    flame->startSpeed = 6;
    flame->startSize = 5;
    flame->shapeAngle = 8;
    flame->shapeRadius = 0.1f;
    // A rate of zero keeps the flame off on a new car; boostParticles below hands it to
    // CarControl.
    flame->rateOverTime = 0;
    flame->startColor = {1, 0.6f, 0.15f, 1};
    flame->endColor = {1, 0.15f, 0.05f, 1};
    flame->endSizeFactor = 0.2f;
    // Particles live in the car's space, so the flame stays attached at speed instead of trailing
    // behind.
    flame->worldSpace = false;
    flame->setSharedMaterial(Materials::OfColor({1, 0.7f, 0.3f}, Shading::Unlit));
    car->boostParticles = Handle<ParticleSystem>(flame);

    AddDamageModel(root, s);
    // A garage car never gets a driver, even when withDriver is true. Civilian is the fallback
    // type below, so a newly added role would drive as a civilian until it gets a case of its own.
    if (s.role != CarRole::Garage && withDriver) {
        auto* npc = root->AddComponent<NPC>();
        npc->carCtrl = Handle<CarControl>(car);
        npc->npcType = s.role == CarRole::Police   ? NPC::NPCType::Cop
                       : s.role == CarRole::Raider ? NPC::NPCType::Raider
                       : s.role == CarRole::Helper ? NPC::NPCType::Helper
                                                   : NPC::NPCType::Civilian;
    }
    // Raiders and helpers share the civilian sound kind, since only police and garage cars are
    // singled out.
    AddCarSounds(root, car, s.mass,
                 s.role == CarRole::Police     ? CarSoundKind::Police
                 : s.role == CarRole::Garage   ? CarSoundKind::Garage
                                               : CarSoundKind::Civilian);
}
