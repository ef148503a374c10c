/*
 * Hands out floor tiles from a list filled at Start, through the pool that current names. The last
 * pool to awake takes current.
 */
#include "game/StagePooler.h"

#include "engine/core/register.h"

using namespace eng;

Handle<StagePooler> StagePooler::current;

REGISTER_COMPONENT(StagePooler) {
    t.field("pooledObject", &StagePooler::pooledObject).field("pooledAmount", &StagePooler::pooledAmount);
    t.field("willGrow", &StagePooler::willGrow).field("pooledObjects", &StagePooler::pooledObjects);
}

void StagePooler::Awake() { current = Handle<StagePooler>(this); }

// Tiles asking a pool that has gone get nothing rather than a dangling pool.
void StagePooler::OnDestroy() {
    // A newer pool may have taken current since, and must keep it.
    if (current.get() == this) current = {};
}

void StagePooler::Start() { pool::Fill(pooledObjects, pooledObject.get(), pooledAmount); }

GameObject* StagePooler::GetPooledObject() {
    if (GameObject* free = pool::FirstFree(pooledObjects)) return free;
    const GameObject* original = pooledObject.get();
    if (!willGrow || !original) return nullptr;
    GameObject* copy = Instantiate(original);
    // Listed so that later calls can find this copy once it is free.
    pooledObjects.emplace_back(copy);
    return copy;
}
