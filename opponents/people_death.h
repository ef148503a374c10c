// What the people on foot share when they die: which contacts kill, the ragdoll copy that
// takes the body's pose and paint, and the death scream that alarms the people round it.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "engine/render/texture.h"

namespace people {

constexpr int kPeopleLayer = 12;
constexpr float kScreamRadius = 15;

// A contact kills when the other collider belongs to a body that moves (cars, props knocked
// loose, debris at kHitSpeed or more; the trains) and lies on none of the layers that never
// kill: 1, 8 (money), 11, 12 (people), 15 (ground).
constexpr float kHitSpeed = 2;
bool Kills(const eng::Collider* other);
// The other collider is part of the player's car.
bool IsPlayer(const eng::Collider* other);

// The pose of `from` copied into `to`: world position and rotation of the node, then of each
// direct child of `to` from the child of `from` of the same name, down the whole tree.
void CopyPose(const eng::Transform* from, eng::Transform* to);

// The body turned ragdoll: a copy of `ragdoll` in the body's pose, wearing `paint` (when
// set) on its painted parts, while every direct child of the body is switched off. The copy
// is switched on; null without a template.
eng::GameObject* Ragdoll(eng::GameObject* body, const eng::TemplateRef& ragdoll, const eng::TexturePtr& paint);

// The pedestrian debris of the level's effect pool at `at`, when the pool has one free.
void Debris(eng::Vector3 at);

// "Alert" to every civilian and enemy collider on the people's layer within 15 m.
void Scream(eng::Vector3 at);

}  // namespace people
