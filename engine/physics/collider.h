// Colliders: the shapes a body is made of, or static geometry when no body is above them.
// A collider attaches to the nearest enabled Rigidbody on its object or a parent; several
// colliders on child objects make one compound body. The object's layer decides filtering,
// and a layer change takes effect at once.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/types.h"

namespace eng {

template <class T>
class TypeBuilder;
struct PhysicsObject;

// Surface response: friction and bounce of a collider.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    // The body this collider moves with, or null for static geometry.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider (empty while disabled).
    Bounds bounds() const;
    // Nearest point on the collider to `position` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 position) const;

    // A collider without a material uses the default one; `hasMaterial` false means none.
    bool hasMaterial() const { return hasMaterial_; }
    const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& m);
    void clearMaterial();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Internal: the physics world's record of this collider.
    PhysicsObject* physicsObject() const { return phys_.get(); }

protected:
    friend class PhysicsWorld;
    template <class T>
    static void declareBase(TypeBuilder<T>& t);
    void shapeChanged();  // geometry changed: the world rebuilds the shape before the next step
    bool isTrigger_ = false;
    bool hasMaterial_ = false;
    PhysicMaterial material_;
    std::unique_ptr<PhysicsObject> phys_;
};

class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    Vector3 size() const { return size_; }
    void setCenter(Vector3 c);
    void setSize(Vector3 s);
    static void declare(TypeBuilder<BoxCollider>& t);

private:
    friend class PhysicsWorld;
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    float radius() const { return radius_; }
    void setCenter(Vector3 c);
    void setRadius(float r);
    static void declare(TypeBuilder<SphereCollider>& t);

private:
    friend class PhysicsWorld;
    Vector3 center_{};
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }  // 0 x, 1 y, 2 z
    void setCenter(Vector3 c);
    void setRadius(float r);
    void setHeight(float h);
    void setDirection(int axis);
    static void declare(TypeBuilder<CapsuleCollider>& t);

private:
    friend class PhysicsWorld;
    Vector3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A triangle mesh in the object's local space. Static geometry by default; with `convex`
// it becomes the convex hull of its vertices and may move with a body.
class MeshCollider final : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // Triangles as index triples into `vertices`; bad indices and degenerate triangles are
    // dropped with one log line.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    bool convex() const { return convex_; }
    void setConvex(bool on);
    static void declare(TypeBuilder<MeshCollider>& t);

private:
    friend class PhysicsWorld;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

// Ground as a grid of heights: `countX` by `countZ` points `cellSize` apart on the object's
// X-Z plane, row after row along +Z, point (0, 0) at the object's origin. Each grid square
// is split along its diagonal from (x, z) to (x + 1, z + 1). Static geometry only.
class TerrainCollider final : public Collider {
public:
    int countX() const { return countX_; }
    int countZ() const { return countZ_; }
    float cellSize() const { return cellSize_; }
    const std::vector<float>& heights() const { return heights_; }
    // False, with one log line and nothing changed, for a grid under 2 by 2 points, a
    // height count that does not match, a cell size that is not positive or a height that
    // is not a number.
    bool SetHeights(int countX, int countZ, float cellSize, std::vector<float> heights);
    // Lowest and highest height of the grid.
    std::pair<float, float> heightRange() const;
    static void declare(TypeBuilder<TerrainCollider>& t);

private:
    friend class PhysicsWorld;
    int countX_ = 0, countZ_ = 0;
    float cellSize_ = 1;
    std::vector<float> heights_;
};

}  // namespace eng
