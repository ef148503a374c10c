/*
 * Turns a body's entry into a tree's trigger into sound, shaking, leaves and a trunk lean, and
 * lays wires through fixed points. TreeCollision filters the contact and starts the effects,
 * handing the lean to Heilunta, which eases the trunk back over the following frames. WiredPole
 * gathers its wire ends in Awake and draws in Start, because drawing asks the neighbouring poles
 * for their ends too.
 */
#include "presentation/Trees.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/codecs.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "presentation/Shake.h"
#include "presentation/SoundManager.h"

using namespace eng;

REGISTER_COMPONENT(Heilunta) {
    t.field("active", &Heilunta::active);
    t.op("Reset", &Heilunta::Reset);
}

REGISTER_COMPONENT(TreeCollision) {
    t.field("mask", &TreeCollision::mask);
    t.field("audioClip", &TreeCollision::audioClip);
    t.field("branches", &TreeCollision::branches);
    t.field("particles", &TreeCollision::particles);
    t.field("trunk", &TreeCollision::trunk);
    t.field("trunkRotationDuration", &TreeCollision::trunkRotationDuration);
    t.field("nextShake", &TreeCollision::nextShake);
}

REGISTER_COMPONENT(WiredPole) {
    t.field("nextPole", &WiredPole::nextPole);
}

REGISTER_COMPONENT(WireSetting) {
    t.field("lineRenderer", &WireSetting::lineRenderer);
    t.field("etappi", &WireSetting::etappi);
}

// The rest pose in the parent's frame, taken once the level has put the tree in its place.
void Heilunta::Start() { startRot = transform()->localRotation(); }

// The two signs are drawn separately, so the trunk can lean four ways. The turn is added to the
// current rotation, so `startRot` must already be set for the trunk to find its way back.
void Heilunta::Aktivoi(float duration) {
    const float a = static_cast<float>(angle);
    const float forward = Random::value() < 0.5f ? -a : a;
    const float right = Random::value() < 0.5f ? -a : a;
    transform()->Rotate(Vector3::forward(), forward);
    transform()->Rotate(Vector3::right(), right);
    active = true;
    timer = Time::time() + duration;
}

void Heilunta::Update() {
    if (!active) return;
    if (Time::time() > timer) {
        Reset();
        return;
    }
    // Each frame covers a share of what is left: at 60 frames a second and speed 4, about 0.067.
    // The approach slows and does not quite arrive, so Reset sets the exact pose when the time is
    // up.
    transform()->setLocalRotation(Quaternion::Lerp(transform()->localRotation(), startRot, Time::deltaTime() * speed));
}

void Heilunta::Reset() {
    transform()->setLocalRotation(startRot);
    active = false;
}

void TreeCollision::OnTriggerEnter(Collider* other) {
    if (Time::time() < nextShake || !other) return;
    // The collider may sit on a child of the car, so the body and the layer are both taken from
    // the root.
    GameObject* root = other->transform()->root()->gameObject();
    Rigidbody* body = root->GetComponent<Rigidbody>();
    // The mask holds one bit per layer: a root on layer 3 passes if bit value 8 is set.
    if (!body || !(mask.bits & (1u << root->layer()))) return;
    if (SoundManager* sm = SoundManager::Instance.get(); sm && audioClip) sm->RandomizeSfx({audioClip, audioClip});
    // The sound comes before this test and the rest period is set after it, so a slow body rustles
    // the tree on each entry without starting the rest. At the default of 6, a speed of exactly 6
    // still counts as slow.
    if (body->velocity().magnitude() <= minimumMagnitude) return;
    if (Shake* s = branches.get()) s->ShakeMe();
    if (ParticleSystem* p = particles.get()) p->Play();
    if (Heilunta* h = trunk.get(); h && trunkRotationDuration > 0) h->Aktivoi(trunkRotationDuration);
    nextShake = Time::time() + shakeRate;
}

// Both lists get one entry per child, even when it has no LineRenderer, so index w means the same
// wire in each.
void WiredPole::Awake() {
    for (Transform* spot : transform()->children()) {
        wireSpot.emplace_back(spot);
        line.emplace_back(spot->gameObject()->GetComponent<LineRenderer>());
    }
}

Vector3 WiredPole::getPosition(int indeksi) const {
    if (indeksi < 0 || indeksi >= static_cast<int>(wireSpot.size())) return Vector3::zero();
    const Transform* spot = wireSpot[static_cast<size_t>(indeksi)].get();
    return spot ? spot->position() : Vector3::zero();
}

void WiredPole::Start() {
    if (line.empty() || nextPole.empty()) return;
    // Wire w starts at this pole's spot w and runs through spot w of each next pole in list order;
    // two next poles make three points.
    for (size_t w = 0; w < line.size(); ++w) {
        LineRenderer* l = line[w].get();
        if (!l) continue;
        l->useWorldSpace = true;
        l->setPositionCount(static_cast<int>(nextPole.size()) + 1);
        l->SetPosition(0, getPosition(static_cast<int>(w)));
        for (size_t k = 0; k < nextPole.size(); ++k) {
            const WiredPole* next = nextPole[k].get();
            l->SetPosition(static_cast<int>(k) + 1, next ? next->getPosition(static_cast<int>(w)) : Vector3::zero());
        }
    }
}

void WireSetting::Start() {
    LineRenderer* l = lineRenderer.get();
    if (!l || etappi.empty()) return;
    l->useWorldSpace = true;
    l->setPositionCount(static_cast<int>(etappi.size()) + 1);
    l->SetPosition(0, transform()->position());
    for (size_t k = 0; k < etappi.size(); ++k)
        if (const Transform* node = etappi[k].get()) l->SetPosition(static_cast<int>(k) + 1, node->position());
}
