// A money bag on a robbery spot: calls out a crew of two or three, grows its trigger, wakes
// the crew when the player's car drives in, and starts the getaway once all have boarded.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/tween/tween.h"

namespace eng {
class SphereCollider;
class AudioSource;
}  // namespace eng

class MoneyBag : public eng::Component {
public:
    int robberCount = 4;
    std::vector<eng::Handle<eng::GameObject>> robbers;
    int robbersPicked = 0;
    float area = 2.7f;
    float heightOffset = 3.5f;
    eng::Handle<eng::SphereCollider> myTrigger;
    float myTriggerStartRadius = 44;
    float wantedTriggerStartRadius = 44;
    std::string myName = "default";
    eng::Handle<eng::GameObject> myParent;
    eng::Handle<eng::GameObject> player;
    bool heistDone = false;
    bool cancelled = false;
    eng::Handle<eng::AudioSource> myAudio;
    // Kept with the bag; nothing reads them.
    int multiplier = 0;
    float maxStepY = 2.5f;
    float currentYOffset = 0;
    bool playerNear = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;

    void Pick();
    void HeistDone();
    void CancelHeist();
    void KadotaUkot();
    void SetName(const std::string& nimi) { myName = nimi; }
    void ScaleMyTrigger();

private:
    eng::Routine WakeUpRobbers();
    bool calling_ = false;  // this bag's crew was woken and is on its way to the car
    eng::Tween radiusTween_;
};
