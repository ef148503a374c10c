// A robber: stands by its bag, runs to the car and boards it; a copy let out at the goal
// flees to an escape zone; a hidden passenger placed in the level boards by itself.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/gameobject.h"

namespace eng {
class Rigidbody;
}  // namespace eng

class Robber : public eng::Component {
public:
    // The animation player (held as a component: its header and the round object's both
    // name a wrap mode).
    eng::Handle<eng::Component> anim;
    std::string idleAnim = "driver_idle";
    std::string runAnim = "driver_run";
    std::string walkAnim = "driver_walk";
    eng::Handle<eng::Rigidbody> rb;
    bool moving = false;
    bool reachDestination = false;
    bool fleeing = false;
    bool independent = false;
    eng::Handle<eng::Transform> target;
    eng::Vector3 targetPos;
    eng::Vector3 startPos;
    eng::Quaternion startRot;
    float initSpeed = 40;
    float speed = 1;
    float walkSpeed = 5;
    eng::Handle<eng::Transform> myMaster;
    eng::Handle<eng::GameObject> particles;  // the object whose particle system puffs
    eng::AudioClip* gotInCarSFX = nullptr;
    std::vector<std::string> speechBubble{"YOU FOUND ME.\nTAKE ME OUT OF THE CITY.",
                                          "IT'S DONE. JOHN IS DEAD.",
                                          "WHAT TOOK YOU SO LONG?",
                                          "WHO ARE YOU?\nWHERE'S MY REGULAR DRIVER?",
                                          "NO TIME TO EXPLAIN,\nJUST DRIVE!",
                                          "YOU. I KNEW WE WOULD\nMEET ONCE MORE."};
    int layerMask = -1;
    int rayMask = 1 << 15;
    float avoidanceRate = 0.07f;
    float lastAvoidance = 0;
    float avoidDelay = 0;
    int index = 0;
    std::vector<float> rayLengthLeft{1.6f, 9, 5, 7, 3};
    std::vector<float> rayLengthRight{1.5f, 7, 9, 5, 2};
    float rayAngle = 0.7f;
    bool left = false;
    bool right = false;
    float fallTime = 0;
    float prevYPos = 0;
    float fleeTime = 0;
    bool gotInTheCar = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
    void OnBecameInvisible() override;

    void GetInTheCar(eng::GameObject* player);
    void GotInTheCar();
    void StopRightThere();
    void Flee(eng::GameObject* player);
    void Deactivate();
    void GetBack();
    void SetMaster(eng::Transform* master) { myMaster = master; }
    std::string RandomSpeech() const;
    void AvoidObstacles();

private:
    void fade(const std::string& clip);
    bool started_ = false;
};
