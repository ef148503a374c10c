/*
 * The pooler fills itself with inactive copies, and the shooter and the spawner draw from it on
 * repeating timers through the static handle. A copy's active state is the only sign that it is in
 * use: GetPooledObject reserves nothing, so a caller has to switch the copy on before the next
 * request, and switching it off gives it back. When there is no pool or no free copy, a timer tick
 * passes without effect.
 */
#include "devtools/ObjectPooler.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/types.h"

eng::Handle<ObjectPooler> ObjectPooler::current;

REGISTER_COMPONENT(ObjectPooler) {
    t.field("pooledObject", &ObjectPooler::pooledObject);
    t.field("pooledAmount", &ObjectPooler::pooledAmount);
    t.field("willGrow", &ObjectPooler::willGrow);
    t.field("pooledObjects", &ObjectPooler::pooledObjects);
}
REGISTER_COMPONENT(BulletFireScript) {
    t.field("fireTime", &BulletFireScript::fireTime);
    t.op("Fire", &BulletFireScript::Fire);
}
REGISTER_COMPONENT(ObjectSpawner) {
    t.field("spawnDelay", &ObjectSpawner::spawnDelay);
    t.field("minX", &ObjectSpawner::minX);
    t.field("maxX", &ObjectSpawner::maxX);
    t.field("minY", &ObjectSpawner::minY);
    t.field("maxY", &ObjectSpawner::maxY);
    t.field("minZ", &ObjectSpawner::minZ);
    t.field("maxZ", &ObjectSpawner::maxZ);
    t.op("Spawn", &ObjectSpawner::Spawn);
}

// Set in Awake, ahead of the pool's own filling in Start. A pooler that wakes later takes over for
// both users.
void ObjectPooler::Awake() { current = this; }

void ObjectPooler::Start() {
    pooledObjects.clear();
    const eng::GameObject* original = pooledObject.get();
    if (!original) return;
    // The copies are made inactive because an active one would count as taken from the beginning.
    for (int i = 0; i < pooledAmount; ++i)
        pooledObjects.push_back(eng::InstantiateInactive(original, {}, eng::Quaternion::identity()));
}

// Searches from the front, so early copies are reused most. With three copies and the first two
// active it returns the third; with all three active it grows the pool to four, or returns null if
// growth is off. Destroyed copies are skipped but keep their place in the list.
eng::GameObject* ObjectPooler::GetPooledObject() {
    for (const eng::Handle<eng::GameObject>& copy : pooledObjects) {
        eng::GameObject* o = copy.get();
        if (!o || o->activeInHierarchy()) continue;
        // Toggling the body clears what it carried from its last use.
        if (auto* body = o->GetComponent<eng::Rigidbody>()) {
            body->setIsKinematic(true);
            body->setIsKinematic(false);
        }
        return o;
    }
    const eng::GameObject* original = pooledObject.get();
    if (!willGrow || !original) return nullptr;
    // This copy is not made by the inactive route the others took, so callers cannot rely on a
    // returned object being switched off.
    eng::GameObject* grown = eng::Instantiate(original);
    pooledObjects.push_back(grown);
    return grown;
}

// The first shot comes after one full interval. The default of 0.05 s gives about 20 shots a
// second.
void BulletFireScript::Start() { InvokeRepeating("Fire", fireTime, fireTime); }

void BulletFireScript::Fire() {
    ObjectPooler* pool = ObjectPooler::current.get();
    eng::GameObject* o = pool ? pool->GetPooledObject() : nullptr;
    if (!o) return;
    // The pose is set before the copy is switched on, so it does not come alive where it was last
    // used.
    o->transform()->setPosition(transform()->position());
    o->transform()->setRotation(transform()->rotation());
    o->SetActive(true);
}

void ObjectSpawner::Start() { InvokeRepeating("Spawn", spawnDelay, spawnDelay); }

void ObjectSpawner::Spawn() {
    ObjectPooler* pool = ObjectPooler::current.get();
    eng::GameObject* o = pool ? pool->GetPooledObject() : nullptr;
    if (!o) return;
    // By default minY and maxY are both 100, so the height is fixed and only x and z vary.
    eng::Vector3 at{eng::Random::Range(minX, maxX), eng::Random::Range(minY, maxY), eng::Random::Range(minZ, maxZ)};
    o->transform()->setPosition(at);
    // Switched on before the drop: a collider that is off has no bounds to measure. The ray
    // leaves from inside the copy's own collider, which casts ignore.
    o->SetActive(true);
    eng::RaycastHit hit;
    // From a height of 100 the ray reaches down to -900. If it hits nothing, the copy stays active
    // at the random point.
    if (eng::Physics::Raycast(at, eng::Vector3{0, -1, 0}, hit, 1000.0f)) {
        eng::Debug::Log("align ", o->name());
        // An object without a collider sits on the hit point itself.
        const auto* collider = o->GetComponent<eng::Collider>();
        // The extent is half the height of the bounds. For a hit at y = 2 and a collider 3 units
        // tall, the copy goes to y = 3.5, which rests its base on the surface when its origin lies
        // at the middle of the bounds.
        float half = collider ? collider->bounds().extents.y : 0.0f;
        o->transform()->setPosition(hit.point + eng::Vector3{0, 1, 0} * half);
    }
}

// The borders are those of the box seen from above: top and bottom bound z, right and left bound
// x, and the height range is untouched. The next Spawn uses them.
void ObjectSpawner::Borders(float top, float right, float bottom, float left) {
    maxZ = top;
    minZ = bottom;
    maxX = right;
    minX = left;
}
