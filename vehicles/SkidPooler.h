// The level's pool of skid marks and ground puffs: a fixed number of thin mark strips that
// switch themselves off 2 s after they are laid, and copies of the sand, gravel, snow and
// tyre-smoke puffs. Nothing is made after the first frame.
#pragma once

#include <array>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "weapons/Pool.h"

// Shows `mark`, a mark object from the pool, as the quad of `corners` (0 to 3) with the texture
// coordinates `uvs`; it switches itself off 2 s later.
void LaySkidQuad(eng::GameObject* mark, std::vector<eng::Vector3> corners, const std::array<eng::Vector2, 4>& uvs);

class SkidPooler : public eng::Component {
public:
    static eng::Handle<SkidPooler> current;

    int pooledAmount = 60;
    eng::MaterialPtr skidMat;
    eng::TemplateRef sand, gravel, snow, tireSmoke;
    pool::List pooledSkidmark, pooledSand, pooledGravel, pooledSnow, pooledTireSmoke;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    eng::GameObject* GetPooledObject() const { return pool::FirstFree(pooledSkidmark); }
    eng::GameObject* GetPooledSand() const { return pool::FirstFree(pooledSand); }
    eng::GameObject* GetPooledGravel() const { return pool::FirstFree(pooledGravel); }
    eng::GameObject* GetPooledSnow() const { return pool::FirstFree(pooledSnow); }
    eng::GameObject* GetPooledTireSmoke() const { return pool::FirstFree(pooledTireSmoke); }
};
