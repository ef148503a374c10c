// The police helicopter. One per round, made at a spot far outside the play area, which is
// its home. During a sortie (GameManager.helicopters) it hovers above, beside and ahead of
// the player's car, offsets switching at random and tightening in later waves, keeps its nose
// on the player, fires its gun while the player is within 10 m and from wave 8 drops a
// missile every 2 s. The sortie ends after GameManager.helicopterDuration seconds or when it
// is shot down; it then flies home (or, downed, is put back there at once). Hits below 40
// do not hurt it.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class Renderer;
class Rigidbody;
}  // namespace eng
class GunControl;

class Helicopter : public eng::Component {
public:
    eng::Handle<GunControl> gunCtrl;
    eng::Handle<eng::Transform> target;
    eng::Vector3 startPos;
    eng::Handle<eng::Transform> myMesh;
    float xOffset = 5;
    float zOffset = 5;
    float followTime = 1.2f;
    float height = 7;
    std::vector<float> followTimes{1.2f, 0.8f, 0.55f};
    std::vector<float> xzOffsets{5.5f, 3.5f, 2.4f};
    eng::TemplateRef missile;
    int missileWave = 8;
    float aimRate = 0.4f;
    float fireRate = 2;
    float lastAim = 0;
    float lastShot = 0;
    bool firing = false;
    float dist = 0;
    float shootDist = 10;
    float unsharpFactor = 0.5f;
    int missileCount = 10;
    eng::TemplateRef myLightPrefab;
    eng::Handle<eng::Renderer> headLight;
    eng::Vector3 velocity;
    eng::Vector3 wantedPos;
    eng::Vector3 aim;
    eng::Handle<eng::Rigidbody> rb;
    bool bump = false;
    float flightTime = 0;
    bool atHome = false;
    float tiltSpeed = 1;
    float tiltAngle = 26;
    float tilttaus = 0;
    int initHitpoints = 80;
    int hitpoints = 80;

    void GotShot(int damage);
    void GotHit(int damage) { GotShot(damage); }
    void Retreat();
    void TeleportHome();
    void HeadLights(bool on);
    void FindTarget();
    void ChangePos();
    void CreateHeadlights();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Hover(float dt);
    void FlyHome(float dt);
    void PutOutFires();
    std::vector<eng::Handle<eng::GameObject>> fires_;  // borrowed from the fire pool
};
