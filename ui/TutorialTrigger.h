// A zone along the tutorial's route: the player's car driving in moves the tutorial on one
// phase, or shows the zone's own texts, once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/renderer.h"

class TutorialTrigger : public eng::Component {
public:
    bool triggered = false;
    bool spesificPhase = false;  // show its own texts instead of the next phase
    int myIndex = 0;
    std::string myTitle = "COP IS ABOUT TO REACH YOU";
    std::string mySubtitle = "Aim and shoot with [Right Stick]";

    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override;
};

// The continue button of a tutorial pause: it shows after a short real-time wait, and the
// confirm key or a touch ends the pause.
class TutorialButton : public eng::Component {
public:
    float delay = 1.6f;       // real seconds before it shows
    float minEndTime = 0.3f;  // real time from which it works
    std::vector<eng::Handle<eng::Renderer>> myRends;

    void OnEnable() override;
    void Update() override;
    void Click();

private:
    void showRenderers(bool on);
};

// Set-up of the tutorial level and its stored flag.
class TutorialCompletedCheck : public eng::Component {
public:
    void Awake() override;
};

class TutorialDisable : public eng::Component {
public:
    void Start() override;
};

class TutorialDisableIfCompleted : public eng::Component {
public:
    void Start() override;
};
