/*
 * Tests the arithmetic of parent and child transforms: how a local pose becomes a world pose, what
 * changing the parent keeps, and how points are mapped through scale and back.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"

using namespace eng;

namespace {

// Compares with a tolerance, because turning by a quaternion leaves small rounding errors.
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, HierarchyAndReparenting) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->setLocalPosition({0, 0, 1});
    // +Z forward turned 90 degrees about Y points along +X (left-handed).
    expectNear(child->transform()->position(), {11, 0, 0});
    expectNear(parent->transform()->forward(), {1, 0, 0});
    // Keeping the world pose on a new parent.
    GameObject* other = GameObject::Create("o");
    other->transform()->setPosition({0, 5, 0});
    // With true the world position stays and the local one is worked out again: (11, 0, 0) - (0,
    // 5, 0) = (11, -5, 0).
    child->transform()->SetParent(other->transform(), true);
    expectNear(child->transform()->position(), {11, 0, 0});
    expectNear(child->transform()->localPosition(), {11, -5, 0});
    // Dropping it keeps the local pose.
    child->transform()->SetParent(parent->transform(), false);
    // With false the same local numbers are now read in the turned parent's frame, so the child
    // moves in the world.
    expectNear(child->transform()->localPosition(), {11, -5, 0});
    EXPECT_EQ(child->transform()->root(), parent->transform());
}

TEST(Transform, ScaleAndInversePoints) {
    GameObject* p = GameObject::Create("p");
    p->transform()->setLocalScale({2, 2, 2});
    p->transform()->setPosition({1, 1, 1});
    // Scale applies before position: 1 * 2 + 1 = 3. The inverse undoes them in reverse order: (3 -
    // 1) / 2 = 1.
    Vector3 w = p->transform()->TransformPoint({1, 0, 0});
    expectNear(w, {3, 1, 1});
    expectNear(p->transform()->InverseTransformPoint(w), {1, 0, 0});
}

}  // namespace
