// The physics layer's inside: the Bullet world, the records it keeps per collider and per
// body, and the engine module that steps it. Game code includes engine/physics/physics.h.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"

namespace eng {

inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What the broadphase filter and the queries know about one Bullet object.
struct ProxyInfo {
    Collider* collider = nullptr;  // a lone collider (static geometry or a trigger)
    Rigidbody* body = nullptr;     // the body the object belongs to
    uint32_t layers = 0;           // layer bits of the colliders inside
    bool trigger = false;
    bool dynamic = false;          // a non-kinematic body
    bool detect = true;            // the body takes part in contacts
    int owner = 0;                 // instance id of the body, or of the lone collider
};

struct PhysicsObject {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;  // triangles behind a mesh shape
    std::vector<float> heights;            // the grid behind a terrain shape
    std::unique_ptr<btCollisionObject> object;  // static geometry and triggers only
    ProxyInfo info;
    Rigidbody* body = nullptr;     // attached body, set when registered
    bool registered = false;       // enabled and known to the world
    bool inWorld = false;
    uint64_t poseStamp = ~0ull;
    uint32_t localStamp = ~0u;     // own transform version, for colliders inside a body
    Vector3 scaleUsed{1, 1, 1};
};

struct BodyState {
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> colliders;  // compound children in order
    std::vector<WheelCollider*> wheels;
    ProxyInfo info;
    bool inWorld = false;
    bool dirty = true;
    uint64_t poseStamp = ~0ull;
    Vector3 comUsed{};
    Vector3 force{}, torque{}, deltaV{}, deltaW{};
    std::vector<std::pair<Vector3, Vector3>> pointForces;   // force, world point (force units)
    std::vector<std::pair<Vector3, Vector3>> pointImpulses; // impulse, world point
    bool moveP = false, moveR = false;
    Vector3 movePos{};
    Quaternion moveRot{};
    Vector3 preVel{}, preAngVel{}, preCom{};
    bool moved = false;  // a kinematic move happened this step
    Vector3 lastGoodPos{};
    Quaternion lastGoodRot{};
};

class PhysicsWorld final : public EngineModule {
public:
    static PhysicsWorld& get();

    int moduleOrder() const override { return -100; }
    void fixedStep(float dt) override;
    void onLayerChanged(GameObject* object) override;
    void reset() override;

    // Registration from the components.
    void colliderEnabled(Collider* c);
    void colliderDisabled(Collider* c);
    void colliderChanged(Collider* c);
    void bodyEnabled(Rigidbody* b);
    void bodyDisabled(Rigidbody* b);
    void bodyChanged(Rigidbody* b);   // mass, kinematic, constraints, centre of mass
    void wakeAndSync(Rigidbody* b);   // bring the body's pose up to date before reading it

    // Applies pending registrations and transform changes: before steps and queries.
    void flush();
    // flush() plus the pose sync, at most once a frame: the queries call this.
    void syncForQueries(bool force = false);
    void step(float dt);

    btDiscreteDynamicsWorld* world() { return world_.get(); }
    // The world's ray test, without a heap allocation per ray.
    void rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result);
    Collider* colliderOf(const btCollisionObject* co, int childIndex) const;
    bool layersCollide(uint32_t a, uint32_t b) const;

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    uint32_t collideMask[32];
    std::unordered_set<uint64_t> ignoredPairs;  // object pairs (instance ids)
    void refilterAll();

    struct PairRecord;

private:
    PhysicsWorld();
    void buildColliderObject(PhysicsObject& p);
    void buildBody(Rigidbody* b);
    void removeObject(PhysicsObject& p);
    void removeBody(BodyState& s);
    void addBodyToWorld(Rigidbody* b);
    void syncPoses();
    void applyBodyInputs(float dt);
    void writeBack();
    void collectContacts();
    void dispatchContacts();
    void dropPairsOf(Collider* c);
    Rigidbody* findBodyFor(Collider* c) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    btAlignedObjectArray<const btDbvtNode*> rayStack_;

    std::vector<Collider*> colliders_;   // registered
    std::vector<Rigidbody*> bodies_;     // registered
    std::vector<Collider*> dirtyColliders_;
    std::vector<Collider*> flushing_;    // the dirty list being worked through
    bool anyDirty_ = false;
    bool refilter_ = false;
    uint64_t stepCount_ = 0;
    long lastSyncFrame_ = -1;

public:
    struct PairRecord {
        Handle<Collider> a, b;
        Collider* rawA = nullptr;
        Collider* rawB = nullptr;
        bool trigger = false;
        bool live = false;  // touching; a record that stopped is kept a while for its next touch
        uint64_t firstStep = 0, lastStep = 0;
        Collision forA, forB;
    };

private:
    // Pair records come from a pool of their own, so that pairs that start and stop
    // touching reuse the storage of earlier ones.
    std::pmr::unsynchronized_pool_resource pairPool_;
    std::pmr::unordered_map<uint64_t, PairRecord> pairs_{&pairPool_};
    struct Event {
        Engine::Phase phase;
        PairRecord rec;
    };
    std::vector<Event> events_;
    std::vector<uint64_t> expired_;
};

uint64_t PoseStamp(const Transform* t);
void ToBtTransform(const Transform* t, Vector3 offset, btTransform& out);

}  // namespace eng
