// The small moving pictures of the controls on the loading screen's slides and the tutorial's
// plate: a car that leans with the steering and backs off while braking, an object that keeps
// to another one in x and y, a turbo flame that fires on a click while the turbo slide shows,
// and a caption that names the keys or buttons bound to one action.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"

class LoadingSlideShow;

class TutoControls : public eng::Component {
public:
    eng::Vector3 startPos, backPos, wantedPos;
    eng::Quaternion startRot, wantedRot;
    float normalTurn = 40;   // degrees of lean at full steering
    float powerTurn = 80;    // with the handbrake held
    float speed = 9;
    float treshold = 0.15f;
    bool peruutus = false;   // braking or reversing

    void Start() override;
    void Update() override;
};

class TutoTurboDebug : public eng::Component {
public:
    eng::Handle<eng::GameObject> master;
    eng::Vector3 wantedPos;

    void Update() override;
};

class TutoTurboParticle : public eng::Component {
public:
    eng::Handle<LoadingSlideShow> slideMaster;
    eng::Handle<eng::ParticleSystem> myParticle;
    // The slide show's count while the turbo slide shows.
    static constexpr int kTurboSlide = 4;

    void Click();
    void Click(int suunta);
};

// "<title>\n<binding 1> / <binding 2>" for one of player 1's actions, or with `summary` one
// line naming the first binding of steering, brake, turbo and handbrake; written each time it
// shows, so a change of device or bindings is followed.
class ControlCaption : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;   // the object's own when not set
    std::string title;
    int action = 0;   // 0 steer left, 1 steer right, 2 brake, 3 turbo, 4 handbrake
    int pairedAction = -1;   // a second action named after the first, as steering's two sides
    bool summary = false;

    void OnEnable() override;
    void Start() override;
    // The caption for the current bindings.
    std::string Caption() const;
};
