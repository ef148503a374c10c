// A navigation-mesh agent: plans a path to its destination and steers along it among the
// other agents. With updatePosition off it only computes (desired velocity, path) and the
// owner moves the object; the agent then follows the object's position.
#pragma once

#include <limits>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

template <class T>
class TypeBuilder;
struct AgentState;

class NavMeshAgent final : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float angularSpeed = 120;      // degrees per second, when updateRotation
    float acceleration = 8;
    float stoppingDistance = 0;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;
    int avoidancePriority = 50;    // 0 most important ... 99 least
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;

    // False when the agent is off the mesh or no point of the mesh is near `target`.
    bool SetDestination(Vector3 target);
    Vector3 destination() const;
    void ResetPath();
    bool hasPath() const;
    bool pathPending() const { return false; }
    // Distance left along the path; infinity while there is no path.
    float remainingDistance() const;
    Vector3 desiredVelocity() const;
    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 nextPosition() const;
    bool isOnNavMesh() const;
    // Places the agent at the nearest mesh point to `position`.
    bool Warp(Vector3 position);
    Vector3 steeringTarget() const;

    void OnEnable() override;
    void OnDisable() override;

    static void declare(TypeBuilder<NavMeshAgent>& t);
    AgentState* state() const { return state_.get(); }

private:
    friend class NavWorld;
    std::unique_ptr<AgentState> state_;
};

// A box or upright cylinder that agents avoid. With carving it cuts its footprint out of
// the mesh (through the tile cache), so paths go round it.
class NavMeshObstacle final : public Component {
public:
    enum class Shape { Capsule = 0, Box = 1 };
    Shape shape = Shape::Box;
    Vector3 center{};
    Vector3 size{1, 1, 1};      // box
    float radius = 0.5f;        // capsule
    float height = 2.0f;        // capsule
    bool carving = false;
    float carvingMoveThreshold = 0.1f;

    ~NavMeshObstacle() override;
    void OnEnable() override;
    void OnDisable() override;
    static void declare(TypeBuilder<NavMeshObstacle>& t);

private:
    friend class NavWorld;
    uint32_t obstacleRef_ = 0;
    Vector3 carvedAt_{};
    bool carvedOn_ = false;
};

}  // namespace eng
