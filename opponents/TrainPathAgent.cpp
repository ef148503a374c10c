#include "opponents/TrainPathAgent.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/tween/ease.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"

using namespace eng;

REGISTER_COMPONENT(TrainPathAgent) {
    t.field("speed", &TrainPathAgent::speed).field("layerMask", &TrainPathAgent::layerMask);
    t.field("myIndex", &TrainPathAgent::myIndex).field("controlPath", &TrainPathAgent::controlPath);
    t.field("pathLength", &TrainPathAgent::pathLength).field("pathPercent", &TrainPathAgent::pathPercent);
    t.field("pathPosition", &TrainPathAgent::pathPosition).field("percentsPerSecond", &TrainPathAgent::percentsPerSecond);
    t.field("turnSpeed", &TrainPathAgent::turnSpeed).field("obstacle", &TrainPathAgent::obstacle);
    t.field("usePathTween", &TrainPathAgent::usePathTween).field("pathDuration", &TrainPathAgent::pathDuration);
    t.field("myPercentualLength", &TrainPathAgent::myPercentualLength);
    t.field("fullDuration", &TrainPathAgent::fullDuration);
    t.op("RandomMesh", &TrainPathAgent::RandomMesh);
}

namespace {
constexpr float kObstacleRay = 14;
constexpr float kAhead = 0.01f;
}  // namespace

// The track's nodes do not move, so their positions are read once and the curve is taken
// from the copy in both modes.
Vector3 TrainPathAgent::at(float t) const { return Paths::PointOnPath(pathPoints, t); }

// Through the body, when there is one, so that what the train pushes feels its speed.
void TrainPathAgent::moveTo(Vector3 p) {
    if (Rigidbody* body = rb.get()) body->MovePosition(p);
    else transform()->setPosition(p);
}

void TrainPathAgent::turnTo(Quaternion q) {
    if (Rigidbody* body = rb.get()) body->MoveRotation(q);
    else transform()->setRotation(q);
}

void TrainPathAgent::SetupPath(int index, const std::vector<Handle<Transform>>& waypoints, float dur, float length,
                               float percent, float myLength, bool tween) {
    if (!rb) rb = GetComponent<Rigidbody>();
    if (!myMeshFilter) myMeshFilter = gameObject()->GetComponentInChildren<MeshFilter>();
    myIndex = index;
    controlPath = waypoints;
    pathDuration = dur;
    pathLength = length;
    pathPercent = percent;
    myPercentualLength = myLength;
    usePathTween = tween;
    pathPosition = length * percent;
    percentsPerSecond = length > 0 ? speed / length : 0;
    fullDuration = speed > 0 ? length / speed : 0;
    Paths::NodePositions(controlPath, pathPoints);
    if (!usePathTween) return;
    Teleport(0);
    Tweens::Init();
    PathOptions options;
    options.resolution = 5;
    options.lookAhead = 0.001f;
    Tweens::Path([this](Vector3 p) { moveTo(p); }, [this](Quaternion q) { turnTo(q); }, pathPoints, pathDuration, options, this).SetEase(Ease::Linear).SetLoops(-1);
    if (pathDuration > 0) InvokeRepeating("RandomMesh", pathDuration, pathDuration);
}

// A jump, not a move: the body is put there without a speed to throw things with.
void TrainPathAgent::Teleport(float percent) {
    pathPercent = percent;
    const Vector3 p = at(percent);
    transform()->setPosition(p);
    dirToTarget = at(percent + kAhead) - p;
    if (dirToTarget.sqrMagnitude() > 0)
        transform()->setRotation(Quaternion::LookRotation(dirToTarget, transform()->up()));
    RandomMesh();
}

void TrainPathAgent::RandomMesh() {
    MeshFilter* holder = myMeshFilter.get();
    if (myIndex <= 0 || !holder || myMesh.size() < 2) return;
    holder->setMesh(myMesh[static_cast<size_t>(Random::Range(0, static_cast<int>(myMesh.size())))]);
}

void TrainPathAgent::FixedUpdate() {
    if (usePathTween || pathPoints.empty()) return;
    const float dt = Time::fixedDeltaTime();
    Transform* me = transform();
    obstacle = Physics::Raycast(me->position() + Vector3::up(), me->forward(), kObstacleRay, layerMask);
    if (!obstacle) {
        // The nominal step scaled so that the car covers `speed` metres a second along the
        // curve, where the fraction is not proportional to distance; a step of no length
        // (the car already on the next point) keeps the nominal step.
        const float nominal = percentsPerSecond * dt;
        const float covered = (at(pathPercent + nominal) - me->position()).magnitude();
        pathPercent += covered > 1e-5f ? nominal * (speed / (covered / dt)) : nominal;
    }
    if (pathPercent >= 1) Teleport(0);
    else if (pathPercent < 0) pathPercent = 0.95f;
    coordinateOnPath = at(pathPercent);
    moveTo(coordinateOnPath);
    const Vector3 ahead = at(pathPercent + kAhead) - coordinateOnPath;
    if (ahead.sqrMagnitude() <= 0) return;
    wantedRot = Quaternion::LookRotation(ahead, me->up());
    turnTo(Quaternion::Slerp(me->rotation(), wantedRot, turnSpeed * dt));
}
