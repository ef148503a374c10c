// A life or delay that is drawn again at every reuse of a pooled object. Each draw starts
// from the value the field was given, not from the previous draw, so a copy lent many times
// keeps lives of the same length; a new value written into the field becomes the base.
#pragma once

class RandomizedLife {
public:
    // Draws a value in [base * low, base * high] and returns it; `field` is the current
    // field value (the base, unless it still holds the last draw).
    float Draw(float field, float low, float high);

private:
    float base_ = 0;
    float lastDrawn_ = 0;
    bool drawn_ = false;
};
