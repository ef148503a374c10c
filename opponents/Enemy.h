// The marker on every enemy object: its enabling raises the round's live enemy count, and
// its disabling lowers it, leaves police debris where it was and counts a kill. Only an
// enemy that was born counts: pooled copies that are made switched off, or switched off at
// once, leave the tally alone, and a car removed quietly unseen is no kill.
#pragma once

#include "engine/core/gameobject.h"

class Enemy : public eng::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool born_ = false;
};
