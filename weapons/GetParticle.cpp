/*
 * Takes a dust object for mySize from the effect pool, moves it here and only then switches it on;
 * without a pool or an object it does nothing.
 */
#include "weapons/GetParticle.h"

#include "engine/core/register.h"
#include "weapons/ExplosionPooler.h"

void GetParticle::OnEnable() {
    ExplosionPooler* fx = ExplosionPooler::current.get();
    if (!fx) return;
    if (eng::GameObject* dust = fx->getDusty(mySize)) {
        dust->setName("tempPooledParticle");
        dust->transform()->setPosition(transform()->position());
        dust->SetActive(true);
    }
}

REGISTER_COMPONENT(GetParticle) { t.field("mySize", &GetParticle::mySize); }
