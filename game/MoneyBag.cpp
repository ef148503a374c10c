/*
 * Runs one robbery from calling out the crew to the getaway or a cancellation. OnEnable resets the
 * state, takes robbers from the pool and starts growing the trigger; OnTriggerEnter reacts to the
 * player and wakes the crew; Pick counts those on board until HeistDone. Update cancels instead
 * when the car is already populated or there is no crew. Both endings hide the robbers, message
 * the parent and then the bag itself. The shared flag robbersOnTheRun in GameManager lets one bag
 * at a time call its crew.
 */
#include "game/MoneyBag.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/GameManager.h"
#include "game/MoneyPooler.h"
#include "game/MyName.h"
#include "game/Robber.h"

using namespace eng;

REGISTER_COMPONENT(MoneyBag) {
    t.field("robberCount", &MoneyBag::robberCount).field("robbersPicked", &MoneyBag::robbersPicked);
    t.field("area", &MoneyBag::area).field("heightOffset", &MoneyBag::heightOffset);
    t.field("myTrigger", &MoneyBag::myTrigger).field("myTriggerStartRadius", &MoneyBag::myTriggerStartRadius);
    t.field("wantedTriggerStartRadius", &MoneyBag::wantedTriggerStartRadius).field("myName", &MoneyBag::myName);
    t.field("heistDone", &MoneyBag::heistDone).field("cancelled", &MoneyBag::cancelled);
    t.field("myAudio", &MoneyBag::myAudio).field("playerNear", &MoneyBag::playerNear);
    t.op("Pick", &MoneyBag::Pick).op("HeistDone", &MoneyBag::HeistDone).op("CancelHeist", &MoneyBag::CancelHeist);
    t.op("KadotaUkot", &MoneyBag::KadotaUkot).op("SetName", &MoneyBag::SetName);
    t.op("ScaleMyTrigger", &MoneyBag::ScaleMyTrigger);
}

namespace {
constexpr float kStartRadius = 0.1f;
constexpr float kGrowTime = 2;
}  // namespace

void MoneyBag::Start() { Tweens::Init(); }

void MoneyBag::OnEnable() {
    if (!myTrigger) myTrigger = GetComponent<SphereCollider>();
    if (!myAudio) myAudio = GetComponent<AudioSource>();
    if (AudioSource* a = myAudio.get()) a->volume = 1;
    ScaleMyTrigger();
    cancelled = false;
    heistDone = false;
    calling_ = false;
    playerNear = false;
    // The upper bound is not included, so this asks for 2 or 3 robbers.
    robberCount = Random::Range(2, 4);
    robbers.clear();
    GameManager* gm = GameManager::Instance.get();
    player = gm ? gm->player : Handle<GameObject>();
    robbersPicked = 0;

    Transform* me = transform();
    MoneyPooler* pool = MoneyPooler::current.get();
    for (int i = 0; i < robberCount; ++i) {
        GameObject* robber = pool ? pool->getRobber() : nullptr;
        if (!robber) break;
        // With the default values a robber lands up to 2.7 units off along each of the bag's right
        // and forward axes, and 3.5 units up.
        const Vector3 at = me->position() + me->right() * Random::Range(-area, area) +
                           me->forward() * Random::Range(-area, area) + Vector3::up() * heightOffset;
        robber->transform()->setPosition(at);
        robber->SetActive(true);
        robber->transform()->Rotate(Vector3::up(), Random::Range(-270.0f, 270.0f));
        if (Robber* r = robber->GetComponent<Robber>()) r->myMaster = me;
        robbers.emplace_back(robber);
    }
    // A dry robber pool leaves a smaller crew; it is the crew that boards that counts.
    robberCount = static_cast<int>(robbers.size());

    Transform* parent = me->parent();
    myParent = parent ? parent->gameObject() : nullptr;
    if (parent)
        if (MyName* name = parent->GetComponent<MyName>()) myName = name->myName;
}

// The tween's callbacks capture this, so it must not outlive the enabled bag.
void MoneyBag::OnDisable() { radiusTween_.Kill(); }

void MoneyBag::ScaleMyTrigger() {
    wantedTriggerStartRadius = kStartRadius;
    if (SphereCollider* s = myTrigger.get()) s->setRadius(kStartRadius);
    // An earlier tween would go on writing the same field beside the new one.
    radiusTween_.Kill();
    radiusTween_ = Tweens::To([this] { return wantedTriggerStartRadius; },
                              [this](float r) { wantedTriggerStartRadius = r; }, myTriggerStartRadius, kGrowTime)
                       .SetTarget(this);
}

void MoneyBag::Update() {
    GameManager* gm = GameManager::Instance.get();
    player = gm ? gm->player : Handle<GameObject>();
    // The tween moves only the wanted radius; the collider gets it here, from 0.1 up to 44 in 2
    // seconds by default.
    if (SphereCollider* s = myTrigger.get(); s && s->radius() != wantedTriggerStartRadius)
        s->setRadius(wantedTriggerStartRadius);
    if (AudioSource* a = myAudio.get()) {
        const bool paused = gm && gm->getPauseStatus();
        if (paused && a->isPlaying()) a->Pause();
        else if (!paused && a->isPaused()) a->UnPause();
        // Each frame takes away a deltaTime share of the volume: 0.02 s brings 1 down to 0.98. The
        // cap of 1 keeps a long frame from making it negative.
        if (gm && gm->gameOver) a->volume -= a->volume * Mathf::Min(Time::deltaTime(), 1.0f);
    }
    if (!gm) return;
    if (!heistDone && !cancelled && (gm->playerCarPopulated || robbers.empty())) CancelHeist();
}

void MoneyBag::OnTriggerEnter(Collider* other) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !other || gm->playerCarPopulated || gm->robbersOnTheRun || cancelled || heistDone) return;
    if (!other->transform()->root()->gameObject()->CompareTag("Player")) return;
    playerNear = true;
    if (!player) return;
    gm->robbersOnTheRun = true;
    // Marks this bag as the one that raised the shared flag, so that CancelHeist lowers it for
    // this bag's crew only.
    calling_ = true;
    StartCoroutine(WakeUpRobbers());
}

Routine MoneyBag::WakeUpRobbers() {
    for (size_t i = 0; i < robbers.size(); ++i) {
        // A robber may be gone by the time its turn comes after the waits, so each handle is
        // looked up again.
        if (GameObject* r = robbers[i].get())
            if (Robber* robber = r->GetComponent<Robber>()) robber->GetInTheCar(player.get());
        co_await WaitForSeconds(Random::Range(0.02f, 0.21f));
    }
}

void MoneyBag::Pick() {
    ++robbersPicked;
    // With a crew of 3 the third call ends the heist; calls after that only raise the count.
    if (robbersPicked >= robberCount && !heistDone) HeistDone();
}

void MoneyBag::HeistDone() {
    // Raised first so that Update no longer cancels the heist once the car is populated.
    heistDone = true;
    calling_ = false;
    if (GameManager* gm = GameManager::Instance.get()) gm->GetawayStart(myName, static_cast<int>(robbers.size()));
    KadotaUkot();
    if (GameObject* spot = myParent.get()) spot->SendMessage("Cooldown");
    gameObject()->SendMessage("Destroy");
}

void MoneyBag::CancelHeist() {
    if (cancelled) return;
    cancelled = true;
    KadotaUkot();
    // A crew that was on its way and will never board must not hold every other bag shut.
    if (calling_)
        if (GameManager* gm = GameManager::Instance.get(); gm && !gm->playerCarPopulated) gm->robbersOnTheRun = false;
    calling_ = false;
    if (GameObject* spot = myParent.get()) spot->SendMessage("SilentCooldown");
    gameObject()->SendMessage("Destroy");
}

void MoneyBag::KadotaUkot() {
    for (const auto& r : robbers)
        if (GameObject* robber = r.get()) robber->SetActive(false);
}
