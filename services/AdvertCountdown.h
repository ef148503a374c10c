// The local stand-in for a full-screen advert: a short count-down over everything, then its
// completion runs. It lives across scene changes until it is done.
#pragma once

#include <functional>

#include "engine/core/gameobject.h"

class AdvertCountdown : public eng::Component {
public:
    float secondsLeft = 3;
    std::function<void()> onDone;

    // Shows a count-down of `seconds` of real time, then calls `done`.
    static AdvertCountdown* Show(float seconds, std::function<void()> done);

    void Update() override;
    void OnGUI() override;
};
