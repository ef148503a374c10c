// A stationary turret fed by a power generator. While powered and alerted it turns toward the
// player's car, grows its loading light, and once loaded fires a bullet every `fireRate`
// seconds until its magazine is empty, then reloads. Losing its generator (or the round
// ending) powers it down for good: the lamp turns red and the barrel droops.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"

namespace eng {
class LineRenderer;
class Renderer;
}  // namespace eng

class TowerDefense : public eng::Component {
public:
    enum class AlertMode : int { always = 0, raiders = 1, cops = 2 };

    AlertMode alertMode = AlertMode::always;
    bool powered = true;
    eng::Handle<eng::GameObject> myPowerGenerator;
    eng::TemplateRef powerDownPrefab;
    eng::TemplateRef myBullet;
    eng::Handle<eng::Transform> gunTip;
    eng::Handle<eng::Transform> loadingLight;
    float lightSize = 2;
    eng::Handle<eng::Renderer> myLamp;
    eng::Handle<eng::Transform> cog;
    eng::Handle<eng::GameObject> crosshair;
    eng::Handle<eng::LineRenderer> lineRenderer;
    uint32_t mask = eng::LayerMask::Everything;
    int shootingDistance = 34;
    float fireRate = 1;
    int magazine = 30;
    int initMagazine = 30;
    int rotSpeed = 4;
    int rotLimit = 50;
    eng::Handle<eng::Transform> target;
    bool shootingRange = false;
    bool bulletLoaded = false;
    eng::Vector3 bulletStartPoint, bulletEndPoint;
    float lastFire = 0;
    int laskuri = 0;
    bool reloading = false;
    float lineDuration = 0;
    // How long the tracer stays after a shot, seconds.
    float tracerHold = 0.1f;

    void Start() override;
    void Update() override;

    void SetTarget();
    void Stop();
    void GoToSleep();
    void LookAtTarget();
    void CheckDistance();
    void Cogs();
    bool isAlerted() const;
    void LoadBullet();
    void TraceTarget();
    void Shoot();
    void DrawBulletLine();
    void HideBulletLine();
    void MyUpdate();
    void LowPower();
    eng::Vector3 getRaycastPoint() const;

private:
    eng::Routine Reload();
    void LampColour(eng::Color c);
};
