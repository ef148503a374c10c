#pragma once

#include "engine/core/gameobject.h"

// Pays money straight into the round, with a small "$" text over the receiver.
class MoneyReceiver : public eng::Component {
public:
    void PickedMoney(int value);
};
