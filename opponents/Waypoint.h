// A traffic marker of a chain. Every 0.04 s it looks for civilian cars of its own chain
// within its radius and hands each the next marker, by teleport for the last marker of a
// chain; the same car counts again at the same marker only after `visitDelay`.
#pragma once

#include "engine/core/gameobject.h"

class Waypoint : public eng::Component {
public:
    int pathID = 0;
    eng::Handle<eng::Transform> nextTarget;
    bool teleport = false;
    uint32_t mask = 0;
    float radius = 5;
    float visitDelay = 2;
    eng::Handle<eng::GameObject> lastVisitor;
    float lastVisitTime = 0;
    int debugCount = 0;

    void SetNextTarget(int id, eng::GameObject* seuraava, bool useTeleport);
    int getID() const { return pathID; }
    void MyTriggerEnter();

    void Start() override;

private:
    bool CivilianNear() const;
};
