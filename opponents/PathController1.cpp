/*
 * Fills a road with cars at level start and then recycles the same cars near the player.
 * ChoosePath puts the main or the alternative path into controlPath before each placement, and
 * SetOnPath copies it into the car's agent, so one controller can serve both. RespawnNearPlayer
 * works out a spot and leaves it in tempPercent, tempCoordinateOnPath and floorPosition, which
 * PlaceAgain then reads; PlaceAgain therefore depends on a respawn attempt having run first.
 */
#include "opponents/PathController1.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/mathf.h"
#include "engine/physics/physics.h"
#include "engine/core/time.h"
#include "engine/tween/path.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "opponents/PathAgent1.h"
#include "opponents/traffic_spots.h"

using namespace eng;

REGISTER_COMPONENT(PathController1) {
    t.field("common", &PathController1::common).field("uncommon", &PathController1::uncommon);
    t.field("rare", &PathController1::rare).field("rareProbability", &PathController1::rareProbability);
    t.field("uncommonProbability", &PathController1::uncommonProbability);
    t.field("spawnCount", &PathController1::spawnCount).field("controlPath", &PathController1::controlPath);
    t.field("pathMain", &PathController1::pathMain).field("pathAlt", &PathController1::pathAlt);
    t.field("altPathProbability", &PathController1::altPathProbability).field("speed", &PathController1::speed);
    t.field("rayLength", &PathController1::rayLength).field("groundLayer", &PathController1::groundLayer);
    t.field("heightOffset", &PathController1::heightOffset).field("pooledObjects", &PathController1::pooledObjects);
    t.field("spawnDelay", &PathController1::spawnDelay).field("lastSpawn", &PathController1::lastSpawn);
    t.field("lahinIndex", &PathController1::lahinIndex).field("tempPercent", &PathController1::tempPercent);
    t.field("pathLength", &PathController1::pathLength).field("areaClear", &PathController1::areaClear);
    t.field("floorPosition", &PathController1::floorPosition);
    t.op("PlaceAgain", &PathController1::PlaceAgain);
}

namespace {
constexpr float kSpotRadius = 3;
}

void PathController1::Awake() {
    // Must happen before the first ChoosePath, which overwrites controlPath; a level that sets
    // only controlPath still gets its main path.
    if (pathMain.empty()) pathMain = controlPath;
}

void PathController1::Start() {
    if (pathAlt.empty()) pathAlt = pathMain;
    if (!traffic::TrafficOn()) {
        Destroy(this);
        return;
    }
    if (common.empty()) {
        Debug::Log("PathController1 ", gameObject()->name(), ": no common cars; no traffic on this path");
        Destroy(this);
        return;
    }
    if (uncommon.empty()) uncommon = common;
    // Comes after the line for uncommon, so with both lists empty rare ends up as common too.
    if (rare.empty()) rare = uncommon;
    const float length = Paths::PathLength(pathMain);
    // A path of one node or of no length would make every car's spot the same point.
    if (pathMain.size() < 2 || length <= 0 || spawnCount <= 0 || speed <= 0) {
        Debug::Log("PathController1 ", gameObject()->name(), ": path of ", pathMain.size(), " nodes and ", length,
                   " m; no traffic on it");
        Destroy(this);
        return;
    }
    // The time a car needs to cover the gap between two cars: 1000 m, 20 cars and speed 10 give 50
    // m and 5 s. It replaces whatever spawnDelay was set to.
    spawnDelay = length / static_cast<float>(spawnCount) / speed;
    Populate();
}

// With altPathProbability at 0.2 about one draw in five falls at or below it and takes the
// alternative path.
void PathController1::ChoosePath() { controlPath = Random::value() > altPathProbability ? pathMain : pathAlt; }

// Keeps pathPercent and pathPosition in step, as the agent advances the position and derives the
// percentage from it. The path is copied, so a later ChoosePath does not redirect a car already
// driving. A car without a PathAgent1 is left as it is.
void PathController1::SetOnPath(GameObject* car, float t) const {
    auto* agent = car->GetComponent<PathAgent1>();
    if (!agent) return;
    agent->controlPath = controlPath;
    agent->pathLength = Paths::PathLength(controlPath);
    agent->pathPercent = t;
    agent->pathPosition = t * agent->pathLength;
    agent->speed = speed;
    agent->initSpeed = speed;
}

void PathController1::Populate() {
    // Starts at 1, so no car stands on the path's first point: a spawnCount of 20 gives spots at
    // 0.05 to 0.95, 19 cars at most. Skipped spots are not made up for, which leaves a smaller
    // pool.
    for (int i = 1; i < spawnCount; ++i) {
        ChoosePath();
        const float t = static_cast<float>(i) / static_cast<float>(spawnCount);
        const Vector3 onPath = Paths::PointOnPath(controlPath, t);
        Vector3 ground;
        if (!traffic::GroundBelow(onPath, rayLength, groundLayer, ground)) continue;
        if (traffic::StandingCarNear(ground, kSpotRadius)) continue;
        const std::vector<TemplateRef>* list =
            traffic::DrawRarity(common, uncommon, rare, rareProbability, uncommonProbability);
        const GameObject* original = list ? traffic::DrawTemplate(*list) : nullptr;
        if (!original) continue;
        // Faces the car along the path by a point slightly further on, 2 m on a 1000 m path.
        // Height is dropped so that the car stands level, and a vanishing direction falls back to
        // no rotation.
        Vector3 ahead = Paths::PointOnPath(controlPath, t + lookAheadAmount) - onPath;
        ahead.y = 0;
        const Quaternion facing = ahead.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(ahead) : Quaternion::identity();
        GameObject* car = InstantiateInactive(original, ground + Vector3::up() * heightOffset, facing);
        car->setName("civiili_" + std::to_string(i));
        SetOnPath(car, t);
        car->SetActive(true);
        pooledObjects.emplace_back(car);
    }
}

GameObject* PathController1::GetPooledObject() const { return traffic::FirstFree(pooledObjects); }

void PathController1::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->gameOver) return;
    if (Time::time() > lastSpawn + spawnDelay) RespawnNearPlayer();
}

void PathController1::RespawnNearPlayer() {
    // Set before anything can fail, so an attempt that finds no place waits a full spawnDelay
    // instead of repeating every frame.
    lastSpawn = Time::time();
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    ChoosePath();
    for (int k = 0; k < sijaintienMaara; ++k) {
        Vector3 ground;
        if (traffic::GroundBelow(Paths::PointOnPath(controlPath, static_cast<float>(k) / sijaintienMaara), rayLength,
                                 groundLayer, ground))
            sijainnitMaassa[k] = ground;
    }
    const Vector3 player = gm->getPlayerCurrentPos();
    float best = Mathf::Infinity;
    for (int k = 0; k < sijaintienMaara; ++k) {
        const float d = (sijainnitMaassa[k] - player).sqrMagnitude();
        if (d < best) {
            best = d;
            lahinIndex = k;
        }
    }
    // A tenth of the path before or after the nearest sample: index 3 gives 0.2 or 0.4. The ends
    // are clamped, so index 0 can give -0.1, raised to 0.005, and index 9 can reach 1, set back to
    // 0.9.
    tempPercent = static_cast<float>(lahinIndex) / sijaintienMaara + (Random::value() > 0.5f ? -0.1f : 0.1f);
    tempPercent = Mathf::Max(tempPercent, 0.005f);
    if (tempPercent >= 1) tempPercent = 0.9f;
    pathLength = Paths::PathLength(controlPath);
    tempCoordinateOnPath = Paths::PointOnPath(controlPath, tempPercent);
    if (!traffic::GroundBelow(tempCoordinateOnPath, rayLength, groundLayer, floorPosition)) return;
    areaClear = !traffic::TrafficNear(floorPosition, kSpotRadius, false);
    if (areaClear) PlaceAgain();
}

// Does nothing while no pooled car is free. Reset goes last because it reads the rotation, path
// position and speed set before it; the velocities are cleared so that the car does not carry on
// its old motion.
void PathController1::PlaceAgain() {
    GameObject* car = GetPooledObject();
    if (!car) return;
    Vector3 ahead = Paths::PointOnPath(controlPath, tempPercent + lookAheadAmount) - tempCoordinateOnPath;
    ahead.y = 0;
    if (ahead.sqrMagnitude() > 1e-8f) car->transform()->setRotation(Quaternion::LookRotation(ahead));
    car->transform()->setPosition(floorPosition + Vector3::up() * heightOffset);
    SetOnPath(car, tempPercent);
    if (Rigidbody* rb = car->GetComponent<Rigidbody>()) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    car->SetActive(true);
    car->SendMessage(Name("Reset"));
}
