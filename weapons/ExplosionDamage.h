// The one way every weapon hurts: placed at an impact point, it looks once for everything in
// a sphere, decides who is hurt, hands each hit to that target's hit router (Osuma) and can
// push the bodies it found. Pooled copies explode each time they are switched on; fresh
// copies at their first frame. Each receiver is hit and pushed once per explosion, however
// many of its colliders the sphere finds.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng
class Osuma;

class ExplosionDamage : public eng::Component {
public:
    static constexpr int kWaveRows = 36;

    eng::Handle<eng::Transform> myMaster;
    uint32_t mask = eng::LayerMask::Everything;
    float radius = 5;
    float power = 10;
    int damage = 1;
    bool flammable = false;
    int initDamage = 1;
    float heightOffset = -0.1f;
    bool firepowerSkilled = false;
    bool itemSkilled = false;
    int extraDamagePerSkillPoint = 1;
    bool enemySkilled = false;
    std::vector<int> enemyDamagePerWave{3, 3, 4,  5,  5,  5,  6,  6,  6,  7,  7,  7,  8,  8,  8,  9,  9,  9,
                                        9, 10, 10, 10, 10, 10, 11, 11, 12, 12, 12, 13, 13, 14, 14, 15, 15, 16};
    bool randomDamage = false;
    bool useForce = false;
    bool alignToGround = false;
    uint32_t groundMask = eng::LayerMask::Everything;
    bool debugDraw = false;
    bool pooled = false;
    eng::Handle<ExplosionDamage> myOther;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void Explode();
    void SetMaster(eng::Transform* newMaster) { myMaster = newMaster; }
    void ApplyFirepowerSkill();
    void ApplyEnemySkill();
    void AlignToGround();
    void DebugDrawImpactArea();

    // The damage a wave's enemies deal: the table's row, the last row past its end.
    int EnemyDamageAt(int wave) const;

private:
    bool Skipped(const eng::Collider* c) const;
    void Route(eng::Collider* c, int dealt);
    void Push(eng::Collider* c, eng::Vector3 centre);

    // The push settings scene data gave; the power-bullet rule overrides them per explosion.
    bool baseUseForce_ = false;
    float basePower_ = 10;
    std::vector<eng::Collider*> found_;
    std::vector<Osuma*> hit_;
    std::vector<eng::Rigidbody*> pushed_;
};
