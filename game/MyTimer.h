// A shared count-down: the binding remapper adds time when it refuses a key, and a notice
// shows itself while time is left.
#pragma once

#include "engine/core/gameobject.h"

class MyTimer : public eng::Component {
public:
    static eng::Handle<MyTimer> Instance;
    float myTime = 0;

    void addTime(float value) { myTime += value; }
    float getTime() const { return myTime; }

    void Awake() override;
    void Update() override;
};
