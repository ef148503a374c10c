// The trains, built from primitives: the path trains' "Train_Locomotive" and "Train_Wagon"
// (a boxcar, a tanker or a log car, drawn anew on every lap), and the shuttle
// "Train_Shuttle", a locomotive with four wagons behind it, of which it runs one to three.
// Every car's collider lies on the trains' layer, which the crossings' bells listen for.
#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "opponents/TrainControl.h"
#include "opponents/TrainPathAgent.h"
#include "opponents/TrainWarningAudio.h"

using namespace eng;

namespace {

constexpr int kTrainLayer = TrainWarningAudio::kTrainLayer;
constexpr float kCarLength = 24;  // 26 m from one car to the next, couplings included
const Color kRed{0.55f, 0.12f, 0.1f, 1}, kBlack{0.12f, 0.12f, 0.13f, 1}, kSilver{0.7f, 0.72f, 0.75f, 1},
    kBrown{0.4f, 0.26f, 0.14f, 1}, kYellow{0.9f, 0.75f, 0.15f, 1}, kGreen{0.15f, 0.35f, 0.2f, 1};

void add(Mesh& into, const MeshPtr& part, Vector3 at, Color tint, Quaternion turn = Quaternion::identity()) {
    into.Append(*part, Matrix4x4::TRS(at, turn, {1, 1, 1}), &tint);
}

// The frame and wheels every car stands on; the body goes on top.
MeshPtr chassis() {
    auto m = std::make_shared<Mesh>();
    add(*m, primitives::Box({2.8f, 0.5f, kCarLength}), {0, 1.1f, 0}, kBlack);
    const MeshPtr wheel = primitives::Cylinder(0.45f, 0.3f, 12);
    for (float z : {-kCarLength * 0.35f, kCarLength * 0.35f})
        for (float x : {-1.2f, 1.2f}) add(*m, wheel, {x, 0.45f, z}, kBlack, Quaternion::Euler(0, 0, 90));
    return m;
}

MeshPtr boxcar() {
    MeshPtr m = chassis();
    add(*m, primitives::Box({3, 3.2f, kCarLength - 1}), {0, 3, 0}, kRed);
    return m;
}

MeshPtr tanker() {
    MeshPtr m = chassis();
    add(*m, primitives::Cylinder(1.5f, kCarLength - 2, 16), {0, 2.9f, 0}, kSilver, Quaternion::Euler(90, 0, 0));
    return m;
}

MeshPtr logs() {
    MeshPtr m = chassis();
    const MeshPtr log = primitives::Cylinder(0.45f, kCarLength - 2, 10);
    for (float x : {-0.9f, 0.0f, 0.9f}) add(*m, log, {x, 1.8f, 0}, kBrown, Quaternion::Euler(90, 0, 0));
    for (float x : {-0.45f, 0.45f}) add(*m, log, {x, 2.6f, 0}, kBrown, Quaternion::Euler(90, 0, 0));
    return m;
}

MeshPtr locomotive(Color paint) {
    MeshPtr m = chassis();
    add(*m, primitives::Box({2.9f, 2.8f, kCarLength - 7}), {0, 2.8f, -3}, paint);
    add(*m, primitives::Box({3, 3.6f, 5}), {0, 3.2f, kCarLength * 0.5f - 3.5f}, paint);  // the cab, at the front
    add(*m, primitives::Box({3.02f, 0.4f, kCarLength - 2}), {0, 1.9f, 0}, kYellow);
    return m;
}

const std::vector<MeshPtr>& wagonLooks() {
    static const std::vector<MeshPtr> looks = {boxcar(), tanker(), logs()};
    return looks;
}

// A car's look and its solid box on the trains' layer; `body` makes it a moving body of its
// own (the shuttle's wagons ride on the locomotive's).
MeshFilter* car(GameObject* root, const MeshPtr& look, bool body) {
    root->setLayer(kTrainLayer);
    auto* filter = root->AddComponent<MeshFilter>();
    filter->setMesh(look);
    static const MaterialPtr coloured = std::make_shared<Material>("train");  // the parts' own colours
    root->AddComponent<MeshRenderer>()->setSharedMaterial(coloured);
    auto* box = root->AddComponent<BoxCollider>();
    box->setCenter({0, 2.5f, 0});
    box->setSize({3, 4.2f, kCarLength});
    if (body) {
        auto* rb = root->AddComponent<Rigidbody>();
        rb->setIsKinematic(true);
        rb->setMass(60000);
    }
    return filter;
}

void pathCar(GameObject* root, const MeshPtr& look, bool wagon) {
    MeshFilter* filter = car(root, look, true);
    auto* agent = root->AddComponent<TrainPathAgent>();
    agent->myMeshFilter = filter;
    agent->layerMask = 1u << 16;  // the player's car on the track stops the train
    if (wagon) agent->myMesh = wagonLooks();
}

void shuttle(GameObject* root) {
    car(root, locomotive(kGreen), false);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->setMass(60000);
    rb->setUseGravity(false);
    rb->setConstraints(FreezePositionY | FreezeRotation);
    auto* train = root->AddComponent<TrainControl>();
    train->mask = 1u << 2;  // the end-of-line trigger
    for (int i = 0; i < 4; ++i) {
        GameObject* wagon = GameObject::Create("vaunu_" + std::to_string(i + 1));
        wagon->transform()->SetParent(root->transform(), false);
        wagon->transform()->setLocalPosition({0, 0, -26.0f * static_cast<float>(i + 1)});
        car(wagon, wagonLooks()[static_cast<size_t>(i) % wagonLooks().size()], false);
        train->vaunut.emplace_back(wagon);
    }
    auto* horn = root->AddComponent<AudioSource>();
    horn->clip = AudioClip::Find("train_horn");
    horn->spatialBlend = 1;
    train->myAudio = horn;
}

const bool kRegistered = [] {
    Templates::Register("Train_Locomotive", [](GameObject* root) { pathCar(root, locomotive(kRed), false); });
    Templates::Register("Train_Wagon", [](GameObject* root) { pathCar(root, boxcar(), true); });
    Templates::Register("Train_Shuttle", shuttle);
    return true;
}();

}  // namespace
