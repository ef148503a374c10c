// Spins its object about its own up axis (a main rotor) or right axis (a tail rotor): the
// helicopter's and the drone's rotors.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/time.h"

class HelicopterRotor : public eng::Component {
public:
    float speed = 1500;  // degrees a second
    bool sideways = false;
    void Update() override {
        const eng::Vector3 axis = sideways ? eng::Vector3::right() : eng::Vector3::up();
        transform()->setLocalRotation(transform()->localRotation() *
                                      eng::Quaternion::AngleAxis(speed * eng::Time::deltaTime(), axis));
    }
};
