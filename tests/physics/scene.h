// Small builders for physics tests: ground, boxes, spheres and a four-wheeled car.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/physics/physics.h"

namespace test {

using namespace eng;

// Builds physics objects for tests and moves the simulation forward by hand. Ground sets its 1 m
// thick box half a metre below y, so the top face lies exactly at y. MakeCar hands back a Car of
// plain pointers to the root, its body and the four wheels; a test sets torque, brake or steering
// through it, then calls Steps to see the effect.
inline GameObject* Ground(float y = 0, int layer = 0) {
    GameObject* g = GameObject::Create("Ground");
    g->setLayer(layer);
    g->transform()->setPosition({0, y - 0.5f, 0});
    g->AddComponent<BoxCollider>()->setSize({400, 1, 400});
    return g;
}

inline GameObject* Box(Vector3 at, Vector3 size = {1, 1, 1}, float mass = 1, const char* name = "Box") {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    g->AddComponent<BoxCollider>()->setSize(size);
    g->AddComponent<Rigidbody>()->setMass(mass);
    return g;
}

inline void Steps(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) Physics::Simulate(dt);
}

struct Car {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right
    float speed() const { return body->velocity().magnitude(); }
    // Drives the rear pair while steer turns the front pair. The torque is per wheel, so
    // motor(600) asks for 1200 in total.
    void motor(float t) { wheels[2]->setMotorTorque(t), wheels[3]->setMotorTorque(t); }
    void brake(float t) { for (auto* w : wheels) w->setBrakeTorque(t); }
    void steer(float deg) { wheels[0]->setSteerAngle(deg), wheels[1]->setSteerAngle(deg); }
};

// A 1,200 kg car whose wheels hang 0.4 m below the body's centre.
inline Car MakeCar(Vector3 at, float spring = 35000, float damper = 4500) {
    Car car;
    car.root = GameObject::Create("Car");
    car.root->transform()->setPosition(at);
    car.root->AddComponent<BoxCollider>()->setSize({1.8f, 0.6f, 4.2f});
    car.body = car.root->AddComponent<Rigidbody>();
    car.body->setMass(1200);
    // Half of the 0.6 m body height, which puts the centre of mass level with the box's underside
    // and makes the car harder to roll.
    car.body->setCenterOfMass({0, -0.3f, 0});
    // The order must match Car::wheels, because motor and steer pick wheels by index.
    const Vector3 spots[4] = {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create("Wheel");
        w->transform()->SetParent(car.root->transform(), false);
        w->transform()->setLocalPosition(spots[i]);
        WheelCollider* wc = w->AddComponent<WheelCollider>();
        wc->setRadius(0.35f);
        wc->setSuspensionDistance(0.3f);
        wc->setSuspensionSpring({spring, damper, 0.5f});
        car.wheels[i] = wc;
    }
    return car;
}

}  // namespace test
