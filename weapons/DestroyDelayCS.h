// Switches its object off `delay` seconds of game time after each enable, optionally
// leaving a copy of an explosion where it was. With `manualTrigger` it waits for Perform.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "weapons/RandomizedLife.h"

class DestroyDelayCS : public eng::Component {
public:
    float delay = 3;
    bool useExplosion = false;
    eng::TemplateRef explosionPrefab;
    bool randomize = false;
    bool manualTrigger = false;

    void OnEnable() override;
    void OnDisable() override;
    void Perform();

private:
    RandomizedLife draw_;
};
