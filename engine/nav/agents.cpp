// Agents on the Detour crowd, carving obstacles, and the mesh queries.
#include <algorithm>
#include <cstring>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/debug_view.h"

namespace eng {

namespace {

// Keeps agents and obstacles in step with the Detour crowd and tile cache, and answers sampling,
// path and ray queries on the same mesh. Components enter NavWorld's lists when enabled;
// afterUpdate then applies obstacle changes, takes moved objects into the crowd, steps it and
// writes the results back to the transforms. An agent and its crowd slot are tied by the index in
// AgentState, which is negative while the agent has no slot. The registrar hands the one NavWorld
// to the engine as a module.
struct Registrar {
    Registrar() { Engine::AddModule(&NavWorld::get()); }
} registrar;

// Detour takes points as three packed floats; these two convert both ways, and at3 can also read
// from the middle of a longer vertex array.
void put(float* out, Vector3 v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
Vector3 at3(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// Built on the first call, so the static registrar can use it whatever order the files' statics
// are initialised in.
NavWorld& NavWorld::get() {
    static NavWorld w;
    return w;
}

// Searches a box reaching `extents` to each side of p. The outputs are meaningful only when it
// returns true. One NaN or infinite coordinate makes the sum non-finite, so a single test covers
// all three.
bool NavWorld::nearest(Vector3 p, Vector3 extents, dtPolyRef& ref, Vector3& onMesh) const {
    if (!query_ || !std::isfinite(p.x + p.y + p.z)) return false;
    float c[3], e[3], out[3];
    put(c, p);
    put(e, extents);
    ref = 0;
    // Detour reports success with a zero reference when the box holds no polygon, so the status
    // alone does not tell that a point was found.
    if (dtStatusFailed(query_->findNearestPoly(c, e, &filter_, &ref, out)) || !ref) return false;
    onMesh = at3(out);
    return true;
}

// ------------------------------------------------------------------ agents

void NavWorld::agentEnabled(NavMeshAgent* a) {
    // The agent is listed even when there is no mesh yet, so that use() can place it later.
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
    placeAgent(a, a->transform()->position());
}

// The crowd may already be gone while the agent is still listed, so the slot is given back only if
// there is a crowd; the index is cleared in either case.
void NavWorld::agentDisabled(NavMeshAgent* a) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
    if (AgentState* s = a->state(); s && s->index >= 0 && crowd_) crowd_->removeAgent(s->index);
    if (a->state()) a->state()->index = -1;
}

void NavWorld::syncAgentParams(NavMeshAgent* a) {
    AgentState& s = *a->state();
    if (s.index < 0) return;
    // Starts from the agent's present parameters so that those not set below keep their values.
    dtCrowdAgentParams p = crowd_->getAgent(s.index)->params;
    p.radius = std::max(0.05f, a->radius);
    p.height = std::max(0.1f, a->height);
    p.maxAcceleration = std::max(0.0f, a->acceleration);
    // Stopping only takes the speed away. The target stays with the crowd, so the agent goes on
    // along its way once isStopped is cleared.
    p.maxSpeed = a->isStopped ? 0.0f : std::max(0.0f, a->speed);
    // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and walls
    // and 15 m ahead for shortcuts.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE;
    // Separation pushes an agent away from its neighbours, which is how a crowd of walkers
    // spreads out. An agent whose object moves it (a car) only asks the way: pushed off it by
    // the cars round it, it would steer its car into the houses beside the road.
    if (a->updatePosition) p.updateFlags |= DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    crowd_->updateAgentParameters(s.index, &p);
}

// An object that moves its agent a little each frame (a car driving) keeps the agent's
// corridor: its start slides along the mesh to the new spot and the path stays planned.
// Starting the corridor afresh there would ask the crowd for a new path every frame, and a
// long way never finishes planning before the next request replaces it.
bool NavWorld::nudge(NavMeshAgent* a, Vector3 onMesh) {
    constexpr float kNudge = 3;       // m; farther is a jump (a teleport, a reset car)
    constexpr float kSlipped = 0.5f;  // m the slid start may end from the spot (walls, gaps)
    dtCrowdAgent* ag = crowd_->getEditableAgent(a->state()->index);
    // An empty corridor has no start to slide. A false result from this method always leads
    // placeAgent to reset the corridor, so a slide given up halfway leaves nothing behind.
    if (ag->corridor.getPathCount() == 0 || (onMesh - at3(ag->npos)).sqrMagnitude() > kNudge * kNudge) return false;
    float to[3];
    put(to, onMesh);
    // The slide stops at the mesh's edges, so the corridor may start short of the asked spot; the
    // distance is checked next.
    if (!ag->corridor.movePosition(to, query_.get(), &filter_)) return false;
    Vector3 slid = at3(ag->corridor.getPos()) - onMesh;
    // Height is left out, so only sideways drift counts as having been held back by a wall or gap.
    slid.y = 0;
    if (slid.sqrMagnitude() > kSlipped * kSlipped) return false;
    // The agent's own position must match the start of its corridor, or the next crowd step would
    // plan from a different place.
    dtVcopy(ag->npos, ag->corridor.getPos());
    return true;
}

// Brings the crowd agent to an object position: slides it if it is near, resets it if it jumped,
// and adds it if it has no slot. `at` is the object's position, so baseOffset is taken off before
// looking for the mesh. Returns false with no crowd, no mesh in reach or no free slot.
bool NavWorld::placeAgent(NavMeshAgent* a, Vector3 at) {
    AgentState& s = *a->state();
    if (!crowd_) return false;
    dtPolyRef ref;
    Vector3 onMesh;
    float reach = std::max(2.0f, a->height);
    if (!nearest(at - Vector3::up() * a->baseOffset, {reach, reach, reach}, ref, onMesh)) {
        // Off the mesh the agent gives up its slot but keeps its destination, which is requested
        // again once it is back on.
        if (s.index >= 0) crowd_->removeAgent(s.index);
        s.index = -1;
        return false;
    }
    if (s.index >= 0 && nudge(a, onMesh)) {
        // Records the object's position and not the mesh point, because afterUpdate compares it
        // with the transform.
        s.placedAt = at;
        return true;
    }
    if (s.index >= 0) {
        // After a jump the slot is kept, but the corridor, wall segments and neighbours describe
        // the old place and must go.
        dtCrowdAgent* ag = crowd_->getEditableAgent(s.index);
        put(ag->npos, onMesh);
        ag->corridor.reset(ref, ag->npos);
        ag->boundary.reset();
        ag->topologyOptTime = 0;
        ag->targetReplanTime = 0;
        ag->nneis = 0;
    } else {
        dtCrowdAgentParams p{};
        p.radius = a->radius;
        p.height = a->height;
        p.maxSpeed = a->speed;
        p.maxAcceleration = a->acceleration;
        float pos[3];
        put(pos, onMesh);
        s.index = crowd_->addAgent(pos, &p);
        // The crowd returns a negative index when it is full. The agent then stays without a slot,
        // and afterUpdate tries again on its next run.
        if (s.index < 0) {
            Debug::LogWarning("NavMeshAgent: no room for another agent on ", a->gameObject()->name());
            return false;
        }
        // Adds what the short list above leaves out: the lower limits, ranges, flags and the
        // avoidance type.
        syncAgentParams(a);
    }
    s.placedAt = at;
    // A new or reset corridor has no target, so the remembered destination is snapped to the mesh
    // and requested again.
    if (s.hasDestination) {
        dtPolyRef tref;
        Vector3 target;
        if (nearest(s.destination, {4, 8, 4}, tref, target)) {
            float t[3];
            put(t, target);
            crowd_->requestMoveTarget(s.index, tref, t);
        }
    }
    return true;
}

void NavWorld::afterUpdate() {
    if (!crowd_) return;
    // Obstacles come first so that the agents are placed and stepped on the newly carved mesh.
    updateObstacles();
    float dt = Time::deltaTime();
    for (NavMeshAgent* a : agents_) {
        if (!a->isActiveAndEnabled()) continue;
        AgentState& s = *a->state();
        // Compared with the last recorded position: a squared distance above 1e-6 means a move of
        // more than 1 mm.
        Vector3 here = a->transform()->position();
        // The object was moved by someone else (or moves itself): the agent follows it.
        if (s.index < 0 || !a->updatePosition || (here - s.placedAt).sqrMagnitude() > 1e-6f) placeAgent(a, here);
        syncAgentParams(a);
    }
    // With time standing still the crowd is not stepped, but the positions are still written back
    // below.
    if (dt > 0) crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) {
        AgentState& s = *a->state();
        if (s.index < 0 || !a->isActiveAndEnabled()) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(s.index);
        // Arrival needs a planned path whose last known corner is its end, so a request still
        // being planned is not dropped early. The floor of 0.01 lets an agent with a stopping
        // distance of 0 arrive without hitting the point exactly. Afterwards remainingDistance()
        // is infinity again.
        if (s.hasDestination && a->remainingDistance() <= std::max(a->stoppingDistance, 0.01f) &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
            (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
            crowd_->resetMoveTarget(s.index), s.hasDestination = false;
        if (!a->updatePosition) continue;
        // Puts back the offset that placeAgent took off.
        Vector3 p = at3(ag->npos) + Vector3::up() * a->baseOffset;
        Transform* t = a->transform();
        t->setPosition(p);
        // Read back from the transform, so that any rounding in setting it is not taken for a move
        // by someone else on the next run.
        s.placedAt = t->position();
        Vector3 v = at3(ag->vel);
        // Flattened so that slopes do not tilt the object. Below 0.01 m/s (squared, 1e-4) the
        // direction means little and the rotation is left alone.
        v.y = 0;
        if (a->updateRotation && v.sqrMagnitude() > 1e-4f) {
            Quaternion want = Quaternion::LookRotation(v);
            // At 120 degrees per second and a frame of 1/60 s, it turns at most 2 degrees.
            t->setRotation(Quaternion::RotateTowards(t->rotation(), want, a->angularSpeed * dt));
        }
    }
}

// The lists are emptied first, so clear() has no component pointers left to follow.
void NavWorld::reset() {
    agents_.clear();
    obstacles_.clear();
    clear();
}

// ------------------------------------------------------------------ obstacles

void NavWorld::obstacleEnabled(NavMeshObstacle* o) {
    // updateObstacles calls this while looping over the same list. The check keeps a listed
    // obstacle from being added twice, which would also invalidate that loop's iterators.
    if (std::find(obstacles_.begin(), obstacles_.end(), o) == obstacles_.end()) obstacles_.push_back(o);
    if (!cache_ || !o->carving || o->obstacleRef_) return;
    Transform* t = o->transform();
    Vector3 c = t->TransformPoint(o->center);
    Vector3 s = t->lossyScale();
    dtObstacleRef ref = 0;
    dtStatus st;
    if (o->shape == NavMeshObstacle::Shape::Box) {
        // Absolute scales keep the half sizes positive for a mirrored object, so that lo stays
        // below hi.
        Vector3 half = Vector3::Scale(o->size, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
        // The tile cache's turned boxes do not carve in this Detour, so a turned box carves
        // the upright box around it.
        float yaw = t->eulerAngles().y * kDeg2Rad;
        // Half sizes of 2 by 0.5 become 0.5 by 2 at a yaw of 90 degrees, and about 1.77 by 1.77 at
        // 45 degrees.
        float cy = std::fabs(std::cos(yaw)), sy = std::fabs(std::sin(yaw));
        half = {cy * half.x + sy * half.z, half.y, sy * half.x + cy * half.z};
        float lo[3], hi[3];
        put(lo, c - half);
        put(hi, c + half);
        st = cache_->addBoxObstacle(lo, hi, &ref);
    } else {
        // The footprint is a circle, so the larger of the two ground scales decides the radius.
        float r = o->radius * std::max(std::fabs(s.x), std::fabs(s.z));
        float h = o->height * std::fabs(s.y);
        float base[3];
        // The cache wants the middle of the cylinder's bottom: with a height of 2, that is 1 m
        // below the centre.
        put(base, c - Vector3::up() * (h * 0.5f));
        st = cache_->addObstacle(base, r, h, &ref);
    }
    // carvedOn_ stays false here, so updateObstacles tries again on its next run.
    if (dtStatusFailed(st)) {
        Debug::LogWarning("NavMeshObstacle: no room to carve ", o->gameObject()->name());
        return;
    }
    o->obstacleRef_ = ref;
    o->carvedAt_ = t->position();
    o->carvedOn_ = true;
}

// The removal is only queued in the cache; the ground opens again when updateObstacles next runs
// the cache's update.
void NavWorld::obstacleDisabled(NavMeshObstacle* o) {
    obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), o), obstacles_.end());
    if (cache_ && o->obstacleRef_) cache_->removeObstacle(o->obstacleRef_);
    o->obstacleRef_ = 0;
    o->carvedOn_ = false;
}

void NavWorld::updateObstacles() {
    if (!cache_) return;
    for (NavMeshObstacle* o : obstacles_) {
        // Movement is measured from the position at the last carving, so small steps add up until
        // they pass the threshold.
        bool moved = o->carvedOn_ && Vector3::Distance(o->transform()->position(), o->carvedAt_) > o->carvingMoveThreshold;
        bool unwanted = o->carvedOn_ && !o->carving;
        if (moved || unwanted) {
            cache_->removeObstacle(o->obstacleRef_);
            o->obstacleRef_ = 0;
            o->carvedOn_ = false;
        }
        // An obstacle that moved was uncarved just above and is carved at its new place in the
        // same run. This also picks up obstacles whose carving was switched on later.
        if (o->carving && !o->carvedOn_) obstacleEnabled(o);
    }
    bool done = false;
    // One update call rebuilds at most one tile. The loop runs until the cache is up to date or 64
    // calls are spent; the rest waits for the next run.
    for (int i = 0; i < 64 && !done; ++i) cache_->update(0, mesh_.get(), &done);
}

// ------------------------------------------------------------------ components

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<AgentState>()) {}
// Defined here, where AgentState is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
NavMeshAgent::~NavMeshAgent() = default;
void NavMeshAgent::OnEnable() { NavWorld::get().agentEnabled(this); }
void NavMeshAgent::OnDisable() { NavWorld::get().agentDisabled(this); }

// The accessors below test this before touching the crowd. Both halves count: there may be a crowd
// without a slot for this agent, or no crowd at all.
bool NavMeshAgent::isOnNavMesh() const { return state_->index >= 0 && NavWorld::get().crowd(); }

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavWorld& w = NavWorld::get();
    if (!isOnNavMesh()) return false;
    dtPolyRef ref;
    Vector3 onMesh;
    // The target may lie up to 4 m sideways and 8 m up or down from the mesh. What is stored is
    // the snapped point, so destination() can differ from `target`. On failure the earlier
    // destination stays.
    if (!w.nearest(target, {4, 8, 4}, ref, onMesh)) return false;
    float t[3];
    put(t, onMesh);
    if (!w.crowd()->requestMoveTarget(state_->index, ref, t)) return false;
    state_->destination = onMesh;
    state_->hasDestination = true;
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return state_->hasDestination ? state_->destination : transform()->position();
}

void NavMeshAgent::ResetPath() {
    // Cleared even off the mesh, or placeAgent would bring the old destination back later.
    state_->hasDestination = false;
    if (isOnNavMesh()) NavWorld::get().crowd()->resetMoveTarget(state_->index);
}

// True from the moment of the request and while the path is being computed, not only once it is
// ready.
bool NavMeshAgent::hasPath() const {
    if (!isOnNavMesh() || !state_->hasDestination) return false;
    const dtCrowdAgent* ag = NavWorld::get().crowd()->getAgent(state_->index);
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID || ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
    if (!isOnNavMesh() || !state_->hasDestination) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = NavWorld::get().crowd()->getAgent(state_->index);
    // A request the crowd has not planned yet (a destination set this frame; pathPending is
    // never true) counts as the straight way there: an agent whose destination is set every
    // frame would otherwise never be anywhere near it.
    const bool pending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    if (pending) return Vector3::Distance(at3(ag->npos), state_->destination);
    // A planned path without corners is measured straight to the destination; a failed, missing or
    // velocity-driven target has no distance.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
        return ag->targetState == DT_CROWDAGENT_TARGET_VALID ? Vector3::Distance(at3(ag->npos), state_->destination)
                                                              : std::numeric_limits<float>::infinity();
    float d = 0;
    Vector3 at = at3(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
        Vector3 c = at3(&ag->cornerVerts[i * 3]);
        d += Vector3::Distance(at, c);
        at = c;
    }
    // The crowd holds only the next few corners. When they stop short of the end, the rest counts
    // as a straight line: legs of 3 and 4 and then 10 to the destination give 17, though the true
    // way may be longer.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += Vector3::Distance(at, state_->destination);
    return d;
}

// The velocity chosen after avoiding others; velocity() gives the one reached within the
// acceleration limit.
Vector3 NavMeshAgent::desiredVelocity() const {
    if (!isOnNavMesh()) return {};
    return at3(NavWorld::get().crowd()->getAgent(state_->index)->nvel);
}

Vector3 NavMeshAgent::velocity() const {
    if (!isOnNavMesh()) return {};
    return at3(NavWorld::get().crowd()->getAgent(state_->index)->vel);
}

void NavMeshAgent::setVelocity(Vector3 v) {
    if (!isOnNavMesh() || !std::isfinite(v.x + v.y + v.z)) return;
    float vv[3];
    put(vv, v);
    // Replaces the crowd's path target with a velocity to hold, until a new target is requested or
    // the target is reset.
    NavWorld::get().crowd()->requestMoveVelocity(state_->index, vv);
}

Vector3 NavMeshAgent::nextPosition() const {
    if (!isOnNavMesh()) return transform()->position();
    return at3(NavWorld::get().crowd()->getAgent(state_->index)->npos) + Vector3::up() * baseOffset;
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (!isOnNavMesh()) return transform()->position();
    const dtCrowdAgent* ag = NavWorld::get().crowd()->getAgent(state_->index);
    // The next corner on the way, at mesh height without baseOffset; with no corners, the agent's
    // own place.
    return ag->ncorners ? at3(ag->cornerVerts) : at3(ag->npos);
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!NavWorld::get().placeAgent(this, position)) return false;
    // Puts the object where the crowd has the agent and records it, so that afterUpdate sees no
    // outside move. With updatePosition off, the object is left to its owner.
    if (updatePosition) {
        transform()->setPosition(nextPosition());
        state_->placedAt = transform()->position();
    }
    return true;
}

NavMeshObstacle::~NavMeshObstacle() = default;
void NavMeshObstacle::OnEnable() { NavWorld::get().obstacleEnabled(this); }
void NavMeshObstacle::OnDisable() { NavWorld::get().obstacleDisabled(this); }

void NavMeshAgent::declare(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed);
    t.field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.field("acceleration", &NavMeshAgent::acceleration);
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.field("autoBraking", &NavMeshAgent::autoBraking);
    t.field("radius", &NavMeshAgent::radius);
    t.field("height", &NavMeshAgent::height);
    t.field("baseOffset", &NavMeshAgent::baseOffset);
    t.field("avoidancePriority", &NavMeshAgent::avoidancePriority);
    t.field("updatePosition", &NavMeshAgent::updatePosition);
    t.field("updateRotation", &NavMeshAgent::updateRotation);
    t.field("isStopped", &NavMeshAgent::isStopped);
    t.op("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshObstacle::declare(TypeBuilder<NavMeshObstacle>& t) {
    t.field("shape", &NavMeshObstacle::shape);
    t.field("center", &NavMeshObstacle::center);
    t.field("size", &NavMeshObstacle::size);
    t.field("radius", &NavMeshObstacle::radius);
    t.field("height", &NavMeshObstacle::height);
    t.field("carving", &NavMeshObstacle::carving);
    t.field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold);
}

// ------------------------------------------------------------------ queries

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int) {
    hit = NavMeshHit{};
    NavWorld& w = NavWorld::get();
    // Written as a negated comparison so that NaN is refused too.
    if (!w.exists() || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return false;
    dtPolyRef ref;
    Vector3 p;
    if (!w.nearest(source, {maxDistance, maxDistance, maxDistance}, ref, p)) return false;
    float d = Vector3::Distance(source, p);
    // The search box reaches farther at its corners than the distance allows: with 1 m, up to
    // about 1.73 m.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    hit.mask = 1;
    return true;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int, NavMeshPath& path) {
    path = NavMeshPath{};
    NavWorld& w = NavWorld::get();
    dtPolyRef a, b;
    Vector3 pa, pb;
    if (!w.nearest(source, {2, 4, 2}, a, pa) || !w.nearest(target, {2, 4, 2}, b, pb)) return false;
    // The static buffers are shared by all calls, so two threads must not run this at once.
    static dtPolyRef polys[1024];
    int npolys = 0;
    float s[3], e[3];
    put(s, pa);
    put(e, pb);
    dtStatus st = w.query()->findPath(a, b, s, e, &w.filter(), polys, &npolys, 1024);
    if (dtStatusFailed(st) || npolys == 0) return false;
    static float straight[256 * 3];
    int n = 0;
    float end[3];
    std::memcpy(end, e, sizeof end);
    // When the target cannot be reached, the polygons end at the nearest one found; the end point
    // is then moved onto that polygon so the corners stay on the mesh.
    if (polys[npolys - 1] != b) w.query()->closestPointOnPoly(polys[npolys - 1], e, end, nullptr);
    w.query()->findStraightPath(s, end, polys, npolys, straight, nullptr, nullptr, &n, 256);
    for (int i = 0; i < n; ++i) path.corners.push_back(at3(&straight[i * 3]));
    path.status = polys[npolys - 1] == b ? NavMeshPath::Status::Complete : NavMeshPath::Status::Partial;
    // A partial path returns false but still leaves its corners in `path`.
    return path.status == NavMeshPath::Status::Complete;
}

bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int) {
    hit = NavMeshHit{};
    NavWorld& w = NavWorld::get();
    dtPolyRef a;
    Vector3 pa;
    // Returns true for blocked, so a source off the mesh counts as blocked, with an empty hit.
    if (!w.nearest(source, {2, 4, 2}, a, pa)) return true;
    float s[3], e[3], t = 0, n[3] = {0, 0, 0};
    put(s, pa);
    put(e, target);
    dtPolyRef path[64];
    int np = 0;
    w.query()->raycast(a, s, e, &w.filter(), &t, n, path, &np, 64);
    // Detour leaves a huge t when nothing is in the way. Otherwise t is the fraction travelled:
    // 0.25 of an 8 m ray stops it after 2 m.
    bool blocked = t <= 1.0f;
    Vector3 end = blocked ? pa + (target - pa) * t : target;
    hit.position = end;
    hit.normal = at3(n);
    hit.distance = Vector3::Distance(pa, end);
    hit.hit = blocked;
    return blocked;
}

void NavMesh::CollectDebugLines(std::vector<DebugLine>& out) {
    NavWorld& w = NavWorld::get();
    if (!w.exists()) return;
    // The const pointer picks Detour's public getTile; the non-const one is private.
    const dtNavMesh* mesh = w.mesh();
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            for (int k = 0; k < poly.vertCount; ++k) {
                Vector3 a = at3(&tile->verts[poly.verts[k] * 3]);
                // The modulo joins the last corner to the first, closing the outline.
                Vector3 b = at3(&tile->verts[poly.verts[(k + 1) % poly.vertCount] * 3]);
                // Raised 5 cm so that the lines do not sink into the ground.
                out.push_back({a + Vector3::up() * 0.05f, b + Vector3::up() * 0.05f, Color{0.2f, 0.6f, 1.0f, 1}});
            }
        }
    }
}

}  // namespace eng

using eng::NavMeshAgent;
using eng::NavMeshObstacle;
REGISTER_COMPONENT(NavMeshAgent) { NavMeshAgent::declare(t); }
REGISTER_COMPONENT(NavMeshObstacle) { NavMeshObstacle::declare(t); }
