// A hit-scan bullet. The shot is resolved the moment the bullet is switched on (pooled
// bullets) or at its first frame (one-off copies): a player bullet casts a box and confirms
// it with a line-of-sight ray, any other bullet casts a scattered ray. A hit places a damage
// object at the hit point; what stays to see is a tracer line, thin and yellow for a miss,
// fat and orange for a hit, shown twice as long.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"
#include "engine/core/templates.h"
#include "game/MyDebug.h"

namespace eng {
class LineRenderer;
}

class BulletCS : public eng::Component {
public:
    bool isPlayer = true;
    bool bypassBoxcast = false;
    bool useOnEnable = false;
    int pooledExplo = 0;
    // Enemy damage kind drawn from the bullet pool on a hit of a non-player bullet; below 0,
    // or with the pool's kind exhausted, a one-off copy of myExplo is made instead.
    int pooledEnemyExplo = -1;
    eng::TemplateRef myExplo;
    uint32_t mask = eng::LayerMask::Everything;
    uint32_t rayMask = eng::LayerMask::Everything;
    bool shootTriggers = false;
    float shootDistance = 10;
    float unsharpLeftRight = 0.06f;
    float boxWidth = 0.2f, boxHeight = 0.5f, boxDepth = 0.05f;
    eng::Handle<eng::LineRenderer> lineRenderer;
    float startWidthThin = 0.22f, endWidthThin = 0.17f;
    float startWidthFat = 0.6f, endWidthFat = 0.4f;
    eng::Color missColor{1.0f, 0.92f, 0.2f, 1}, hitColor{1.0f, 0.45f, 0.05f, 1};
    float bulletDuration = 0.03f;
    bool doAnimate = false;
    bool doDebug = false;

    float startWidth = 0.5f, endWidth = 0.35f;
    eng::Vector3 bulletStartPoint, bulletEndPoint;
    bool bulletHit = false;
    float lineDuration = 0;
    float leftRightRecoil = 0;
    bool origoSet = false;
    eng::Vector3 origo;
    float fireRate = 0.2f;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    void SetOrigin(eng::Vector3 pos);
    void Prepare();
    void Shoot();
    void BoxcastShoot();
    void RaycastShoot();
    void SpherecastShoot() {}
    void DrawBulletLine(float duration);
    void HideBulletLine();
    float getRateOfFire() const { return fireRate; }

private:
    void DrawMissLine();
    void DrawHitLine(eng::Vector3 end);
    void PlaceDamage();
    // The shot's reasoning goes to the developer log only for a bullet in developer mode;
    // otherwise every shot would write several lines.
    template <class... A>
    void Trace(const A&... parts) const {
        if (doDebug) MyDebug::Log(parts...);
    }
};
