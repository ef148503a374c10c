// Level objects that follow the heist state: revealed once every spot is robbed, hidden
// after the first robbery ever, removed in practice; and a data holder for money effects.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class ParticleSystem;
}

class AllBagsCollectedShow : public eng::Component {
public:
    eng::Handle<eng::GameObject> target;

    void Awake() override;
    void Start() override;
    void MyUpdate();
};

class DestroyAfterRobbery : public eng::Component {
public:
    void Start() override;
    void Update() override;
};

class DestroyIfPracticeMode : public eng::Component {
public:
    void Start() override;
};

class LoseMoney : public eng::Component {
public:
    eng::Handle<eng::GameObject> seteliPartikkeli;
    eng::Handle<eng::GameObject> setelit;
    eng::Handle<eng::ParticleSystem> particles;
};
