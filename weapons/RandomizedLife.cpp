/*
 * Recognises its own last draw in the field, so a base of 10 survives repeated redraws.
 */
#include "weapons/RandomizedLife.h"

#include "engine/core/random.h"

float RandomizedLife::Draw(float field, float low, float high) {
    if (!drawn_ || field != lastDrawn_) base_ = field;
    drawn_ = true;
    lastDrawn_ = eng::Random::Range(base_ * low, base_ * high);
    return lastDrawn_;
}
