/*
 * Each appearance prepares one card in OnEnable and activates it in EquipItem, which both the
 * timer and the car's touch can reach. The aktivoitu flag lets only the first of them through.
 */
#include "weapons/ItemBox.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"

namespace {
constexpr int kPlayerCarLayer = 16;
}

void ItemBox::OnEnable() {
    aktivoitu = false;
    if (UpgradeManager* garage = UpgradeManager::Instance.get()) garage->PrepareNextItem();
    // With the default delay of 2.6, a box shown at time 10 equips itself at 12.6.
    dropTime = eng::Time::time() + dropDelay;
}

void ItemBox::Update() {
    if (!aktivoitu && eng::Time::time() < dropTime) {
        if (GameManager* gm = GameManager::Instance.get())
            transform()->setPosition(gm->getPlayerCurrentPos() + eng::Vector3::up() * static_cast<float>(heightOffset));
        return;
    }
    EquipItem();
}

void ItemBox::OnTriggerEnter(eng::Collider* other) {
    if (!other || other->gameObject()->layer() != kPlayerCarLayer) return;
    if (GameManager::Instance && !aktivoitu) EquipItem();
}

void ItemBox::EquipItem() {
    if (aktivoitu) return;
    // Set before the card is activated, so a second call during that work returns at once.
    aktivoitu = true;
    if (UpgradeManager* garage = UpgradeManager::Instance.get()) garage->ActivateNextItem();
    gameObject()->SetActive(false);
}

REGISTER_COMPONENT(ItemBox) {
    t.field("aktivoitu", &ItemBox::aktivoitu);
    t.field("dropDelay", &ItemBox::dropDelay);
    t.field("heightOffset", &ItemBox::heightOffset);
    t.op("EquipItem", &ItemBox::EquipItem);
}
