/*
 * Shows the amount 5 units above this object, then adds it to the round's money; without a
 * GameManager it does neither.
 */
#include "game/MoneyReceiver.h"

#include <string>

#include "engine/core/register.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(MoneyReceiver) { t.op("PickedMoney", &MoneyReceiver::PickedMoney); }

void MoneyReceiver::PickedMoney(int value) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    gm->myGUIString(0, "$" + std::to_string(value), transform()->position() + Vector3{0, 5, 0}, false, false);
    gm->GotMoney(value);
}
