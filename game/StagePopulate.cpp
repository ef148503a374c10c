/*
 * Spreads the floor as the player's car moves over it. Contacts and triggers are both reduced to
 * the touching object and passed to touched or left; a first touch by the car runs Populate, which
 * tests the cells with rays and puts pooled tiles on the free ones. alreadyDone keeps a tile from
 * laying again until the car leaves it or the tile is switched off.
 */
#include "game/StagePopulate.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/StagePooler.h"

using namespace eng;

namespace {
const Name kPlayer("Player");

// How far above a cell the free-cell ray starts, and how far down it looks.
constexpr float kRayLift = 5, kRayLength = 10;

GameObject* rootOf(GameObject* go) { return go ? go->transform()->root()->gameObject() : nullptr; }

// The root is checked too, since the touching part may be an untagged child of the tagged car.
bool isPlayer(GameObject* go) { return go && (go->CompareTag(kPlayer) || rootOf(go)->CompareTag(kPlayer)); }

GameObject* toucher(const Collision& c) { return c.rigidbody ? c.rigidbody->gameObject() : c.gameObject; }

GameObject* toucher(Collider* c) {
    if (!c) return nullptr;
    Rigidbody* body = c->attachedRigidbody();
    return body ? body->gameObject() : c->gameObject();
}
}  // namespace

REGISTER_COMPONENT(StagePopulate) {
    using S = StagePopulate;
    t.field("gridSize", &S::gridSize).field("gridCount", &S::gridCount).field("pelaaja", &S::pelaaja);
    t.field("dist", &S::dist).field("alreadyDone", &S::alreadyDone).field("rend", &S::rend).field("vapaa", &S::vapaa);
}

void StagePopulate::Awake() {
    if (!rend) rend = gameObject()->GetComponent<Renderer>();
}

void StagePopulate::OnEnable() {
    tint(0.1f);
    if (!pelaaja) pelaaja = GameObject::FindWithTag(kPlayer);
}

// Clears the mark so that a reused tile can lay its surroundings again.
void StagePopulate::OnDisable() { alreadyDone = false; }

void StagePopulate::Update() {
    const GameObject* car = pelaaja.get();
    if (!car) return;
    dist = Vector3::Distance(car->transform()->position(), transform()->position());
    // With the default size and count the limit is 10 * 4 = 40 units.
    if (dist > gridSize * static_cast<float>(gridCount)) gameObject()->SetActive(false);
}

void StagePopulate::OnCollisionEnter(const Collision& collision) { touched(toucher(collision)); }
void StagePopulate::OnCollisionExit(const Collision& collision) { left(toucher(collision)); }
void StagePopulate::OnTriggerEnter(Collider* other) { touched(toucher(other)); }
void StagePopulate::OnTriggerExit(Collider* other) { left(toucher(other)); }

void StagePopulate::touched(GameObject* other) {
    if (alreadyDone) return;
    // Anything touching first also counts: the tile then waits for the car to leave it.
    alreadyDone = true;
    if (!isPlayer(other)) return;
    tint(0.9f);
    Debug::Log(Populate(), " stages created");
}

void StagePopulate::left(GameObject* other) {
    // Other objects leaving do not re-arm the tile.
    if (isPlayer(other)) alreadyDone = false;
}

int StagePopulate::Populate() {
    StagePooler* pooler = StagePooler::current.get();
    const Vector3 at = transform()->position();
    const Quaternion turn = transform()->rotation();
    int laid = 0;
    // With gridCount 4 both indices run from -3 to 3: 49 cells, offset by -30 to 30 on each axis,
    // this tile's own cell among them.
    for (int i = 1 - gridCount; i < gridCount; ++i)
        for (int j = 1 - gridCount; j < gridCount; ++j) {
            const Vector3 offset{gridSize * static_cast<float>(i), 0, gridSize * static_cast<float>(j)};
            vapaa = cellFree(at + offset + Vector3(0, kRayLift, 0));
            if (!vapaa || !pooler) continue;
            GameObject* tile = pooler->GetPooledObject();
            if (!tile) continue;
            // Placed before it is switched on, so that OnEnable and the first contacts happen at
            // the new cell.
            tile->transform()->SetPositionAndRotation(at + offset, turn);
            tile->setName("stage_" + std::to_string(i) + "_" + std::to_string(j));
            tile->SetActive(true);
            ++laid;
        }
    return laid;
}

// A cell is free when nothing lies under it but the player's car: a car standing over a cell
// would otherwise keep the floor from being laid beneath it.
bool StagePopulate::cellFree(Vector3 above) const {
    const Vector3 down = transform()->rotation() * Vector3(0, -1, 0);
    // On a level tile the ray starts 5 above the cell and ends 5 below it; one hit that is not the
    // player's marks the cell as taken.
    for (const RaycastHit& hit : Physics::RaycastAll(above, down, kRayLength, Physics::AllLayers))
        if (!isPlayer(hit.gameObject())) return false;
    return true;
}

void StagePopulate::tint(float brightest) {
    Renderer* r = rend.get();
    if (!r) return;
    // One random value serves all three channels, so the result is a grey between black and
    // `brightest`.
    const float v = Random::value() * brightest;
    if (MaterialPtr m = r->material()) m->setColor(Color(v, v, v, 1));
}
