/*
 * Builds the roof lamp and the turbo spark emitter in code and hangs them on a player car. Each is
 * attached to a named child of the car, and a car without that child simply goes without that
 * sign. The function only sets the parts up: HPColor and TurboParticle, added here, are left to
 * drive them during play.
 */
#include "vehicles/player_car_signs.h"

#include "engine/core/gameobject.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "vehicles/AreaHazards.h"

using namespace eng;

void FitPlayerSigns(GameObject* car) {
    if (Transform* roof = car->transform()->Find("gunRoot")) {
        GameObject* lamp = GameObject::Create("hpLamp");
        lamp->transform()->SetParent(roof, false);
        lamp->transform()->setLocalPosition({0.45f, 0.06f, -0.35f});
        lamp->AddComponent<MeshFilter>()->setMesh(primitives::Box({0.18f, 0.12f, 0.18f}));
        // The lamp starts out green and unlit, so scene lighting does not change the signal
        // colour.
        lamp->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor({0, 1, 0, 1}, Shading::Unlit));
        lamp->AddComponent<HPColor>();
    }
    if (Transform* exhaust = car->transform()->Find("particles")) {
        GameObject* fx = GameObject::Create("turboSparks");
        fx->transform()->SetParent(exhaust, false);
        // Half a turn about the vertical axis makes the sparks leave opposite to the exhaust
        // node's forward direction.
        fx->transform()->setLocalEulerAngles({0, 180, 0});
        auto* sparks = fx->AddComponent<ParticleSystem>();
        sparks->playOnAwake = false;
        sparks->loop = false;
        sparks->duration = 0.3f;
        // With no steady rate and no loop, one play gives a single puff of 14 sparks.
        sparks->rateOverTime = 0;
        sparks->burstCount = 14;
        sparks->startLifetime = 0.35f;
        sparks->startSpeed = 7;
        sparks->startSize = 0.25f;
        sparks->shapeAngle = 20;
        sparks->gravityModifier = 0.5f;
        sparks->startColor = {1, 0.85f, 0.4f, 1};
        sparks->endColor = {1, 0.4f, 0.1f, 1};
        sparks->setSharedMaterial(Materials::OfColor({1, 0.8f, 0.4f}, Shading::Unlit));
        fx->AddComponent<TurboParticle>()->myParticles = Handle<ParticleSystem>(sparks);
    }
}
