// The player's hit points: the hand-off with the round object each frame, the crash or the
// extra life at zero, and the heals the round object asks for through its flags.
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/PC.h"

using namespace eng;

namespace {
constexpr float kRespawnHeight = 5;
constexpr int kFullRepair = 1000;

GameManager* round() { return GameManager::Instance.get(); }
}  // namespace

// Compares the hit points with prevHitpoints from the last call: a drop from 5 to 3 gives
// damageValue 2 and shakes the screen by it. The heals also write prevHitpoints, so a later hit is
// measured from the healed value.
void PC::PlayerDamage() {
    GameManager* gm = round();
    Hitpoints* h = hp.get();
    if (!gm || !h) return;
    gm->PlayerHealth(h->hp);
    if (h->hp < prevHitpoints) {
        damageValue = prevHitpoints - h->hp;
        gm->ColorDamage();
        gm->ScreenShake(damageValue);
    }
    prevHitpoints = h->hp;
    if (h->hp > 0 || crashed) return;
    if (gm->extraLife <= 0) {
        // Set before the broadcast, so later frames at zero hit points return above and the crash
        // is announced once.
        crashed = true;
        gameObject()->BroadcastMessage("CarCrash");
        gm->CarCrash();
        return;
    }
    gm->useExtraLife();
    // The car is moved first because FullRepair places its rebirth effect at the car's current
    // position.
    ResetPosition();
    FullRepair();
    if (UpgradeManager* garage = UpgradeManager::Instance.get()) garage->ResetItemsExceptExtraLife();
    gm->UpdateChaseCamTarget(gameObject());
}

void PC::MoveCarTo(Vector3 position) {
    GameObject* rig = GameObject::Find("maincamRoot");
    Transform* formerParent = rig ? rig->transform()->parent() : nullptr;
    // Hanging the camera rig on the car for the jump carries it along with its offset unchanged.
    // Its old parent is put back before ResetPosition straightens the car, so that turn does not
    // swing the camera.
    if (rig) rig->transform()->SetParent(transform(), true);
    transform()->setPosition(position);
    if (rig) rig->transform()->SetParent(formerParent, true);
}

void PC::ResetPosition() {
    GameManager* gm = round();
    if (!gm) return;
    MoveCarTo(gm->getSpawnPos(kRespawnHeight));
    transform()->setRotation(Quaternion::identity());
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        // Kinematic for an instant drops every bit of motion the wreck had.
        body->setIsKinematic(true);
        body->setIsKinematic(false);
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
}

void PC::FullRepair() {
    GameManager* gm = round();
    Hitpoints* h = hp.get();
    if (!gm || !h || gm->gameOver) return;
    h->GainHP(kFullRepair);
    // Takes whatever GainHP left rather than adding kFullRepair, so the next PlayerDamage starts
    // from the real value.
    prevHitpoints = h->hp;
    if (GameObject* effect = gm->reBirth.get()) Instantiate(effect, transform()->position(), Quaternion::identity());
}

// Checks neither game over nor full health; the three methods below do that before they call it.
void PC::Heal(int amount) {
    GameManager* gm = round();
    Hitpoints* h = hp.get();
    if (!gm || !h) return;
    if (SoundManager* sound = SoundManager::Instance.get(); sound && sound->repairSFX) sound->PlaySingle(sound->repairSFX);
    h->GainHP(amount);
    // If 3 is healed to 6 and a hit then leaves 4, PlayerDamage sees a loss of 2; against the old
    // 3 it would see none.
    prevHitpoints = h->hp;
}

void PC::PlayerGainHealth(int amount) {
    GameManager* gm = round();
    if (!gm || gm->gameOver || gm->isPlayerHealthMaxed()) return;
    Heal(amount);
}

void PC::PlayerGainHealthPercent(float percent) {
    GameManager* gm = round();
    if (!gm || gm->gameOver || gm->isPlayerHealthMaxed()) return;
    const int missing = gm->getCurrentMaxHP() - gm->currentHitpoints;
    // The percent is a fraction of the missing points, rounded up: 5 missing at 0.25 is 1.25,
    // which heals 2. Rounding up keeps a small share from healing nothing.
    Heal(Mathf::CeilToInt(static_cast<float>(missing) * percent));
}

void PC::PlayerHealthRestored() {
    GameManager* gm = round();
    if (!gm || gm->gameOver || gm->isPlayerHealthMaxed()) return;
    Heal(gm->getCurrentMaxHP() - gm->currentHitpoints);
}
