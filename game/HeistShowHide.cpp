/*
 * Switches level objects on or off by comparing them with the manager's heist state. One component
 * polls on a timer until its target can be shown, another checks every frame, and a third decides
 * once at start. LoseMoney only registers its fields here.
 */
#include "game/HeistShowHide.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/render/particle_system.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(AllBagsCollectedShow) {
    t.field("target", &AllBagsCollectedShow::target);
    t.op("MyUpdate", &AllBagsCollectedShow::MyUpdate);
}
REGISTER_COMPONENT(DestroyAfterRobbery) {}
REGISTER_COMPONENT(DestroyIfPracticeMode) {}
REGISTER_COMPONENT(LoseMoney) {
    t.field("seteliPartikkeli", &LoseMoney::seteliPartikkeli).field("setelit", &LoseMoney::setelit);
    t.field("particles", &LoseMoney::particles);
}

void AllBagsCollectedShow::Awake() {
    if (GameObject* t = target.get()) t->SetActive(false);
}

void AllBagsCollectedShow::Start() { InvokeRepeating("MyUpdate", 1.5f, 1.5f); }

void AllBagsCollectedShow::MyUpdate() {
    GameManager* gm = GameManager::Instance.get();
    GameObject* t = target.get();
    if (!t || !gm || !gm->AllBagsCollected()) return;
    t->SetActive(true);
    // Removes just this component, so the revealed target stays.
    Destroy(this);
}

void DestroyAfterRobbery::Start() {
    GameManager* gm = GameManager::Instance.get();
    // The saved count covers earlier robberies, while Update watches the manager's count. Either
    // one deactivates the object rather than destroying it.
    if (PlayerPrefs::GetInt("moneyBagsCollected", 0) > 0 || (gm && gm->omegaManMode)) gameObject()->SetActive(false);
}

void DestroyAfterRobbery::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->moneyBagsCollected > 0) gameObject()->SetActive(false);
}

void DestroyIfPracticeMode::Start() {
    GameManager* gm = GameManager::Instance.get();
    // A missing manager counts as practice, so the object goes then too.
    if (!gm || gm->omegaManMode) Destroy(gameObject());
}
