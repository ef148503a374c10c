// A level's start countdown: "3", "2", "1", "GO!" with a beep at each number, then the
// police are alerted and the countdown's object goes. The message "Alert" ends it at once.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class AudioClip;
class TextMesh;
}  // namespace eng

class AlertCops : public eng::Component {
public:
    eng::AudioClip* myClip = nullptr;
    eng::Handle<eng::TextMesh> myText;
    float wait = 0.6f;  // delay before the countdown shows; the game time it shows from once started
    float delay = 3;
    float timer = 0;    // game time at which the police are alerted
    bool alerted = false;
    int currentNum = 99;

    void Alert();
    void PlaySound(int num);

    void Start() override;
    void Update() override;
};

// The wave clock: once the police are alerted it raises the wave every `delay` seconds while
// the round runs, the first raise `delay` seconds after the alert.
class AutoWaves : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    float delay = 15;
    float wait = 0.6f;  // the game time of the next wave step
    bool alerted = false;

    void NextWave();

    void Start() override;
    void Update() override;
};
