// Markers that levels carry with settings of their own and no behaviour: an alert radius,
// a chase spawn point and a roadblock.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Renderer;
class TextMesh;
}  // namespace eng
class CurrentVisibility;

class Alert : public eng::Component {
public:
    float radius = 20;
};

class ChaseSpawnpoint : public eng::Component {
public:
    bool randomize = true;
    float frequency = 0.8f;
    float minDistance = 40;
    float maxDistance = 120;
    float currentDistance = 0;
    bool distanceOK = false;
    eng::Handle<eng::Renderer> rendi;
    bool checkVisibility = true;
    bool checkDistance = true;
    eng::Handle<CurrentVisibility> currVis;
    bool ready = false;
    bool doDebug = false;
    eng::Handle<eng::TextMesh> debugTM;
    bool followPlayer = true;
    bool followGoal = false;
};

class Roadblock : public eng::Component {};
