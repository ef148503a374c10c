#include "vehicles/WaterSplash.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "vehicles/Hitpoints.h"

using namespace eng;

namespace {
constexpr int kWreckLayer = 12;
const Name kUntagged("Untagged"), kPlayer("Player"), kEnemy("Enemy");

bool untagged(const GameObject* go) { return go->tag().empty() || go->CompareTag(kUntagged); }
}  // namespace

REGISTER_COMPONENT(WaterSplash) {
    t.field("splashParticle", &WaterSplash::splashParticle).field("colli", &WaterSplash::colli);
    t.field("playerKilled", &WaterSplash::playerKilled).field("veteenPudonneet", &WaterSplash::veteenPudonneet);
    t.op("RefreshCollider", &WaterSplash::RefreshCollider);
}

void WaterSplash::Start() {
    playerKilled = false;
    if (Collider* c = gameObject()->GetComponent<Collider>()) colli = c;
    if (colli) InvokeRepeating(Name("RefreshCollider"), 2, 2);
}

// Switched off and on, the trigger reports what lies in it as entering again: a car whose
// deadly hit fell in its damage cooldown is hit again.
void WaterSplash::RefreshCollider() {
    if (Collider* c = colli.get()) {
        c->setEnabled(false);
        c->setEnabled(true);
    }
}

bool WaterSplash::fallenIn(const GameObject* go) const {
    return std::any_of(veteenPudonneet.begin(), veteenPudonneet.end(), [&](const auto& h) { return h.get() == go; });
}

void WaterSplash::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    GameObject* root = other->transform()->root()->gameObject();
    if (go->CompareTag(Name("Score"))) return;
    if (untagged(go) && untagged(root) && root->layer() != kWreckLayer) return;
    if (!fallenIn(go)) {
        if (GameObject* splash = splashParticle.get()) Instantiate(splash, other->transform()->position(), Quaternion::identity());
        veteenPudonneet.emplace_back(go);
    }
    if ((root->CompareTag(kPlayer) || root->CompareTag(kEnemy)) && root->GetComponent<Hitpoints>()) {
        MyDebug::Log(root->name(), " dropped into water");
        return;
    }
    MyDebug::Log(root->name(), " dropped into water, removing...");
    root->SetActive(false);
}

// The deadly hit counts once it lands: a hit swallowed by the car's damage cooldown is tried
// again while the car stays in the water.
void WaterSplash::OnTriggerStay(Collider* other) {
    if (playerKilled || !other || !other->transform()->root()->gameObject()->CompareTag(kPlayer)) return;
    GameManager* gm = GameManager::Instance.get();
    Hitpoints* hp = gm && gm->player ? gm->player->GetComponent<Hitpoints>() : nullptr;
    if (!hp) {
        playerKilled = true;
        return;
    }
    hp->GotHit(999);
    playerKilled = hp->dead || hp->godmode;
}
