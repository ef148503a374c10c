// A floor tile of the floor grid. When the player's car first touches it, it lays tiles from
// the pool on every free cell of the square grid round itself; a tile left farther from the
// car than the grid reaches goes back to the pool.
//
// Cars stand on their wheel rays, so their bodies seldom touch the floor: a tile feels the car
// through a trigger skin over its top as well as through contacts.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Renderer;
}

class StagePopulate : public eng::Component {
public:
    float gridSize = 10;
    int gridCount = 4;
    eng::Handle<eng::GameObject> pelaaja;
    float dist = 0;
    bool alreadyDone = false;
    eng::Handle<eng::Renderer> rend;
    bool vapaa = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionExit(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    // Lays tiles on the free cells round this one; returns how many it laid.
    int Populate();

private:
    void touched(eng::GameObject* other);
    void left(eng::GameObject* other);
    bool cellFree(eng::Vector3 above) const;
    void tint(float brightest);
};
