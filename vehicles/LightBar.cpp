/*
 * Shares each period between the halves: at 0.5 s, red shows for the first 0.25 s and blue for the
 * rest. A period of 0 or less keeps red on.
 */
#include "vehicles/LightBar.h"

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

REGISTER_COMPONENT(LightBar) {
    t.field("red", &LightBar::red);
    t.field("blue", &LightBar::blue);
    t.field("period", &LightBar::period);
}

void LightBar::Update() {
    bool redTurn = period <= 0 || eng::Mathf::Repeat(eng::Time::time(), period) < period / 2;
    if (eng::Renderer* r = red.get()) r->setEnabled(redTurn);
    if (eng::Renderer* b = blue.get()) b->setEnabled(!redTurn);
}
