/*
 * On enable, takes a sparkle of the set size from the current pooler, moves it here and only then
 * switches it on.
 */
#include "weapons/PooledParticle.h"

#include "engine/core/register.h"
#include "weapons/ExplosionPooler.h"

void PooledParticle::OnEnable() {
    ExplosionPooler* fx = ExplosionPooler::current.get();
    if (!fx) return;
    if (eng::GameObject* sparkle = fx->getSparkle(size)) {
        sparkle->transform()->setPosition(transform()->position());
        sparkle->SetActive(true);
    }
}

REGISTER_COMPONENT(PooledParticle) { t.field("size", &PooledParticle::size); }
