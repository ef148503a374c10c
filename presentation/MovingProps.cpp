/*
 * Small behaviours for level scenery, each working alone on its own object, and a bird assembled
 * in code. Some act once as they wake or start (graves, ground alignment), others every frame
 * (platforms, birds, water). The bird's parts, clips and flyer are tied together by strings: the
 * clip names and the wing names must agree between registerClips, buildBird and BirdFlyer. Its
 * builder is registered at program start, so a level can ask for the template by name.
 */
#include "presentation/MovingProps.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/codecs.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(PlatformMover) {
    t.field("xSiirtyma", &PlatformMover::xSiirtyma);
    t.field("ySiirtyma", &PlatformMover::ySiirtyma);
    t.field("zSiirtyma", &PlatformMover::zSiirtyma);
    t.field("xNopeus", &PlatformMover::xNopeus);
    t.field("yNopeus", &PlatformMover::yNopeus);
    t.field("zNopeus", &PlatformMover::zNopeus);
    t.field("ignoreGameManager", &PlatformMover::ignoreGameManager);
}

REGISTER_COMPONENT(BirdFlyer) {
    t.field("mask", &BirdFlyer::mask);
    t.field("fly", &BirdFlyer::fly);
}

REGISTER_COMPONENT(waves) {
    t.field("freq1", &waves::freq1);
    t.field("amp1", &waves::amp1);
    t.field("waveLength1", &waves::waveLength1);
}

REGISTER_COMPONENT(GraveRandomizer) {
    t.field("graves", &GraveRandomizer::graves);
    t.field("stones", &GraveRandomizer::stones);
    t.field("freshGraves", &GraveRandomizer::freshGraves);
    t.field("randomPos", &GraveRandomizer::randomPos);
    t.field("randomRot", &GraveRandomizer::randomRot);
}

REGISTER_COMPONENT(alignToGround) {
    t.field("layerMask", &alignToGround::layerMask);
    t.field("useOnEnable", &alignToGround::useOnEnable);
    t.field("offsetByCollider", &alignToGround::offsetByCollider);
}

REGISTER_COMPONENT(LeaveParent) {}

REGISTER_COMPONENT(WeatherSpawn) {
    t.field("vesisade", &WeatherSpawn::vesisade);
    t.field("lumisade", &WeatherSpawn::lumisade);
    t.field("polysade", &WeatherSpawn::polysade);
    t.op("Rain", &WeatherSpawn::Rain);
    t.op("Snow", &WeatherSpawn::Snow);
    t.op("Dust", &WeatherSpawn::Dust);
}

namespace {

// Photo mode stops even a platform that ignores the pause. Without a game manager nothing is held,
// so platforms also move in scenes that have none.
bool heldStill(bool ignoreGameManager) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return false;
    return gm->photoModeOn || (!ignoreGameManager && gm->isPaused);
}

}  // namespace

void PlatformMover::Start() {
    const Vector3 p = transform()->localPosition();
    startX = p.x;
    startY = p.y;
    startZ = p.z;
    wantedLocalPos = p;
    // A platform with no travel at all, or no rate at all, is left alone for good; the fields are
    // not looked at again after this.
    disabled = (xSiirtyma == 0 && ySiirtyma == 0 && zSiirtyma == 0) || (xNopeus == 0 && yNopeus == 0 && zNopeus == 0);
}

void PlatformMover::Update() {
    if (disabled || heldStill(ignoreGameManager)) return;
    const float clock = Time::realtimeSinceStartup();
    // Works out one axis from the clock alone, so no error builds up over time and platforms with
    // equal rates move in step. An axis without travel keeps its rest value.
    auto axis = [clock](float travel, float rate, float rest, float& weight, float& out) {
        if (travel == 0) {
            out = rest;
            return;
        }
        // The rate is in cycles per second: 0.1 takes 10 s there and back. The weight is 1 at
        // clock 0, the far end, and 0 at 5 s, the rest position. A rate of 0 beside a moving axis
        // gives a steady 1, so that axis stays at its far end.
        weight = Mathf::Cos(clock * rate * 2 * Mathf::PI) * 0.5f + 0.5f;
        // With rest 2 and travel 4, a weight of 0.5 gives 6 * 0.5 + 2 * 0.5 = 4.
        out = (rest + travel) * weight + rest * (1 - weight);
    };
    axis(xSiirtyma, xNopeus, startX, xWeight, wantedLocalPos.x);
    axis(ySiirtyma, yNopeus, startY, yWeight, wantedLocalPos.y);
    axis(zSiirtyma, zNopeus, startZ, zWeight, wantedLocalPos.z);
    transform()->setLocalPosition(wantedLocalPos);
}

void BirdFlyer::Awake() {
    fly = false;
    if (auto* a = GetComponent<Animation>()) {
        anim = Handle<Animation>(a);
        a->Play(idleAnim);
        a->SetSpeed(flyAnim, AnimSpeed);
    }
    // Turns the ceiling from a climb above the perch into a world height: the default 70 on a
    // perch at 3.2 becomes 74.
    ceiling += static_cast<int>(std::ceil(transform()->position().y));
}

void BirdFlyer::OnTriggerEnter(Collider* other) {
    // The mask has one bit per layer, so a collider on layer 3 needs the bit of value 8. Once the
    // bird flies, later visitors change nothing.
    if (fly || !other || !(mask.bits & (1u << other->gameObject()->layer()))) return;
    if (Animation* a = anim.get()) a->Play(flyAnim);
    fly = true;
}

void BirdFlyer::Update() {
    if (!fly) return;
    const float now = Time::time(), dt = Time::deltaTime();
    if (now > nextBrain) {
        // The goal is up to 15 to either side on x and z and 0 to 9 above the bird with the
        // default ranges. It is never below, which is what makes the flight climb.
        targetPosition = transform()->position() + Vector3{RandomPositionXRange * (2 * Random::value() - 1),
                                                           3 * RandomPositionYRange * Random::value(),
                                                           RandomPositionZRange * (2 * Random::value() - 1)};
        // Each new goal brings a burst of faster flapping, which the line below lets fade toward
        // 1.
        AnimSpeed = 2;
        nextBrain = now + Random::value() * MaxWaitTime;
    }
    if (AnimSpeed > 1.05f) AnimSpeed = Mathf::Lerp(AnimSpeed, 1, Mathf::Clamp01(dt * 1.6f));
    if (Animation* a = anim.get()) a->SetSpeed(flyAnim, AnimSpeed);
    // PingPong swings between 0 and 2, so the speed runs between 4 and 6.
    MoveSpeed = 4 + Mathf::PingPong(now, 2);
    Transform* t = transform();
    // The bird moves along its own nose and turns toward the goal only gradually, so it flies in
    // curves.
    t->setPosition(t->position() + t->forward() * MoveSpeed * dt);
    const Vector3 toGoal = targetPosition - t->position();
    if (toGoal.sqrMagnitude() > 1e-6f)
        t->setRotation(Quaternion::Slerp(t->rotation(), Quaternion::LookRotation(toGoal), RotSpeed * dt));
    if (t->position().y > static_cast<float>(ceiling)) gameObject()->SetActive(false);
}

void waves::Start() {
    auto* holder = GetComponent<MeshFilter>();
    if (!holder) {
        Debug::Log("No mesh filter");
        return;
    }
    mesh = holder->mesh();
    if (mesh) vertices = mesh->vertices();
}

void waves::Update() {
    // A zero wavelength would divide by zero below. An object without a mesh filter also ends
    // here, as its mesh was never set.
    if (!mesh || vertices.empty() || waveLength1 == 0) return;
    const float phase = 2 * Mathf::PI * freq1 * Time::time();
    for (Vector3& v : vertices) {
        // Measured flat, with y left out, so the height written last frame does not feed into this
        // one.
        const float d = Vector3::Distance({v.x, 0, v.z}, waveSource1);
        // The remainder gives the place within one wave: at distance 0.12 and wavelength 0.05 it
        // is 0.02, or 0.4 of a turn.
        v.y = amp1 * Mathf::Sin(2 * Mathf::PI * std::fmod(d, waveLength1) / waveLength1 + phase);
    }
    // The mesh hands back last frame's list, whose x and z are the same.
    mesh->swapVertices(vertices);
}

void GraveRandomizer::Awake() {
    // Stones and graves are paired by index, so lists of unequal length leave everything as
    // placed, fresh graves included.
    if (graves.size() != stones.size()) return;
    for (size_t i = 0; i < graves.size(); ++i) {
        // Draws from the entries not yet settled: with 5 graves and i at 3, j is 3 or 4.
        const size_t j = i + static_cast<size_t>(Random::Range(0, static_cast<int>(graves.size() - i)));
        std::swap(graves[i], graves[j]);
    }
    for (size_t i = 0; i < stones.size(); ++i) {
        Transform* stone = stones[i].get();
        Transform* grave = graves[i].get();
        if (!stone || !grave) continue;
        stone->SetParent(grave, false);
        // Back to the grave's origin first, so the random shift and tilts are measured from there.
        stone->setLocalPosition(Vector3::zero());
        stone->setPosition(stone->position() + stone->up() * Random::Range(-randomPos, randomPos));
        stone->Rotate(Vector3::forward(), Random::Range(-randomRot, randomRot), true);
        stone->Rotate(Vector3::right(), Random::Range(-randomRot, randomRot), true);
    }
    // Picking from an empty list would index past its end.
    if (graves.empty()) return;
    for (const Handle<Transform>& h : freshGraves) {
        Transform* fresh = h.get();
        // Each draw is independent, so two fresh graves may pick the same grave.
        Transform* grave = graves[static_cast<size_t>(Random::Range(0, static_cast<int>(graves.size())))].get();
        if (!fresh || !grave) continue;
        fresh->SetParent(grave, false);
        fresh->setLocalPosition({0, 0, freshGraveOffset});
    }
}

// Aligns on waking whatever useOnEnable says; the flag adds a new alignment at each enable.
void alignToGround::Awake() { Align(); }

void alignToGround::OnEnable() {
    if (useOnEnable) Align();
}

// The ray skips the object's own colliders, which would otherwise stop it at once.
void alignToGround::Align() {
    constexpr int kMaxHits = 16;
    RaycastHit hits[kMaxHits];
    const Vector3 from = transform()->position();
    const int n = Physics::RaycastNonAlloc(from, Vector3::down(), hits, kMaxHits, 900, layerMask);
    const RaycastHit* ground = nullptr;
    for (int k = 0; k < n; ++k) {
        const Collider* c = hits[k].collider;
        if (c && c->transform()->IsChildOf(transform())) continue;
        // Keeps the nearest hit itself instead of relying on the order in which they are returned.
        if (!ground || hits[k].distance < ground->distance) ground = &hits[k];
    }
    // Nothing within 900 below: the object stays where it is.
    if (!ground) return;
    Collider* own = GetComponent<Collider>();
    // The lift is 1 without a collider, half the collider's height with offsetByCollider,
    // otherwise 0. A collider 2 tall over ground at y 5 puts the object at 6.
    float lift = 1;
    if (own) lift = offsetByCollider ? own->bounds().extents.y : 0;
    transform()->setPosition(ground->point + Vector3{0, lift, 0});
}

void LeaveParent::OnDisable() {
    if (transform()->parent()) transform()->SetParent(nullptr, true);
}

void WeatherSpawn::Start() { gameObject()->SetActive(false); }

void WeatherSpawn::spawn(const TemplateRef& effect) {
    // An unset template makes nothing. Earlier effects are not removed, so a second call adds
    // another.
    if (GameObject* e = effect.get()) Instantiate(e, transform()->position(), transform()->rotation(), transform());
}

namespace {

void registerClips() {
    // Both clips are registered together, so finding one means both exist and later birds skip the
    // work.
    if (AnimationClips::Get("bird_fly")) return;
    auto idle = std::make_shared<AnimationClip>("bird_idle", 2.0f);
    auto fly = std::make_shared<AnimationClip>("bird_fly", 0.4f);
    for (float side : {-1.0f, 1.0f}) {
        const char* wing = side < 0 ? "WingL" : "WingR";
        // The same hinge point buildBird gives the wing objects; change both together, as the keys
        // carry a position too.
        const Vector3 hinge{side * 0.08f, 0.04f, 0};
        // Folded wings that shift now and then.
        idle->AddKey(wing, 0.0f, hinge, Quaternion::Euler(0, 0, side * -70));
        idle->AddKey(wing, 1.0f, hinge, Quaternion::Euler(0, 0, side * -62));
        idle->AddKey(wing, 2.0f, hinge, Quaternion::Euler(0, 0, side * -70));
        // Down and up again in 0.4 s, ending on the starting pose so that a repeat shows no jump.
        fly->AddKey(wing, 0.0f, hinge, Quaternion::Euler(0, 0, side * 40));
        fly->AddKey(wing, 0.2f, hinge, Quaternion::Euler(0, 0, side * -40));
        fly->AddKey(wing, 0.4f, hinge, Quaternion::Euler(0, 0, side * 40));
    }
    AnimationClips::Register(idle);
    AnimationClips::Register(fly);
}

void buildBird(GameObject* root) {
    registerClips();
    auto part = [root](const char* name, MeshPtr mesh, Vector3 at, Vector3 scale, Color colour) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root->transform(), false);
        go->transform()->setLocalPosition(at);
        go->transform()->setLocalScale(scale);
        go->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
        go->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(colour));
        return go;
    };
    const Color feathers{0.16f, 0.14f, 0.13f, 1};
    part("Body", primitives::Sphere(0.5f, 8, 6), {0, 0, 0}, {0.22f, 0.2f, 0.42f}, feathers);
    part("Head", primitives::Sphere(0.5f, 8, 6), {0, 0.08f, 0.22f}, {0.13f, 0.13f, 0.13f}, feathers);
    part("Beak", primitives::Box(), {0, 0.07f, 0.31f}, {0.03f, 0.03f, 0.07f}, {0.85f, 0.6f, 0.2f, 1});
    // The wings hinge at the body's sides: their boxes reach out from the hinge.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* hinge = GameObject::Create(side < 0 ? "WingL" : "WingR");
        hinge->transform()->SetParent(root->transform(), false);
        hinge->transform()->setLocalPosition({side * 0.08f, 0.04f, 0});
        // The box is 0.4 wide and centred 0.2 out, so its inner edge lies on the hinge and it
        // swings from there.
        GameObject* wing = part("Feathers", primitives::Box(), {side * 0.2f, 0, 0}, {0.4f, 0.02f, 0.2f}, feathers);
        wing->transform()->SetParent(hinge->transform(), false);
    }
    auto* scare = root->AddComponent<SphereCollider>();
    scare->setIsTrigger(true);
    scare->setRadius(8);
    // The player is in place before BirdFlyer is added, because the flyer's Awake looks it up.
    auto* player = root->AddComponent<Animation>();
    player->clips = {"bird_idle", "bird_fly"};
    player->clip = "bird_idle";
    root->AddComponent<BirdFlyer>();
}

// The constant exists for its initialiser, which registers the builder during static
// initialisation.
const bool kRegistered = [] {
    Templates::Register(birds::kTemplate, buildBird);
    return true;
}();

}  // namespace
