/*
 * Lays waypoint markers along a path, links them into a loop and puts civilian cars on them. Start
 * runs the steps in a fixed order: LayMarkers fills waypointList, which LinkMarkers and MakeCars
 * then read by index. OneByOneSpawn can add single cars later at the first marker, and both ways
 * of spawning build the car through MakeCar.
 */
#include "opponents/CivilianPathCreator.h"

#include <string>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/tween/path.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "opponents/NPC.h"
#include "opponents/Waypoint.h"
#include "opponents/traffic_spots.h"

using namespace eng;

REGISTER_COMPONENT(CivilianPathCreator) {
    t.field("ID", &CivilianPathCreator::ID).field("controlPath", &CivilianPathCreator::controlPath);
    t.field("segmentLength", &CivilianPathCreator::segmentLength).field("markeri", &CivilianPathCreator::markeri);
    t.field("everyNth", &CivilianPathCreator::everyNth).field("vehicles", &CivilianPathCreator::vehicles);
    t.field("rareVehicles", &CivilianPathCreator::rareVehicles).field("blindAgents", &CivilianPathCreator::blindAgents);
    t.field("avoidingAgents", &CivilianPathCreator::avoidingAgents);
    t.field("teleportAfterLast", &CivilianPathCreator::teleportAfterLast);
    t.field("heightOffset", &CivilianPathCreator::heightOffset).field("groundLayer", &CivilianPathCreator::groundLayer);
    t.field("waypointList", &CivilianPathCreator::waypointList).field("gizmoColor", &CivilianPathCreator::gizmoColor);
    t.field("markerCount", &CivilianPathCreator::markerCount).field("vehicleCount", &CivilianPathCreator::vehicleCount);
    t.field("fullPathLength", &CivilianPathCreator::fullPathLength);
    t.op("OneByOneSpawn", &CivilianPathCreator::OneByOneSpawn);
}

namespace {
// A chance from 0 to 1: about 6 of 100 single spawns try a rare vehicle.
constexpr float kRareSingleCar = 0.06f;
}

void CivilianPathCreator::Start() {
    GameManager* gm = GameManager::Instance.get();
    if ((gm && gm->omegaManMode) || !traffic::TrafficOn()) {
        Destroy(gameObject());
        return;
    }
    fullPathLength = Paths::PathLength(controlPath);
    // These checks also protect the division by segmentLength below and keep the path steps
    // meaningful.
    if (controlPath.size() < 2 || fullPathLength <= 0 || segmentLength <= 0) {
        Debug::Log("CivilianPathCreator ", gameObject()->name(), ": path of ", controlPath.size(), " nodes and ",
                   fullPathLength, " m; no markers on it");
        return;
    }
    // A path of 105 m with segments of 10 m gives 10. The floor of 1 covers paths shorter than one
    // segment, for which LayMarkers lays nothing.
    markerCount = Mathf::Max(1, static_cast<int>(fullPathLength / segmentLength));
    // A figure from the path length, not a count of cars made: with markerCount 10 and everyNth 1
    // it is 10, while MakeCars has at most 9 markers and fills at most 7.
    vehicleCount = markerCount / Mathf::Max(1, everyNth);
    LayMarkers();
    LinkMarkers();
    MakeCars();
}

void CivilianPathCreator::LayMarkers() {
    const GameObject* original = markeri.get();
    if (!original) {
        Debug::Log("CivilianPathCreator ", gameObject()->name(), ": no marker template; no markers");
        return;
    }
    // Starts at 1, so the path's very start gets no marker: a markerCount of 10 gives nine points,
    // from 0.1 to 0.9 of the way.
    for (int a = 1; a < markerCount; ++a) {
        const float t = static_cast<float>(a) / static_cast<float>(markerCount);
        const Vector3 onPath = Paths::PointOnPath(controlPath, t);
        Vector3 ground;
        // A point with no ground below is skipped, so the list can be shorter than markerCount and
        // the numbers in marker names can have gaps.
        if (!traffic::GroundBelow(onPath, rayLength, groundLayer, ground)) continue;
        Vector3 ahead = Paths::PointOnPath(controlPath, t + lookAheadAmount) - onPath;
        // Flattened so that markers stay upright on slopes. If almost nothing is left, under
        // 0.0001 units in length, there is no heading to use and the identity rotation stands in.
        ahead.y = 0;
        const Quaternion facing = ahead.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(ahead) : Quaternion::identity();
        GameObject* marker = Instantiate(original, ground, facing);
        marker->setName("waypoint_siviili_" + std::to_string(a));
        waypointList.emplace_back(marker);
    }
}

void CivilianPathCreator::LinkMarkers() {
    const size_t n = waypointList.size();
    for (size_t i = 0; i < n; ++i) {
        Waypoint* wp = waypointList[i]->GetComponent<Waypoint>();
        if (!wp) continue;
        const bool last = i + 1 == n;
        // The last marker points back to the first, closing the loop, and only that link can carry
        // the teleport flag. A lone marker links to itself.
        wp->SetNextTarget(ID, waypointList[last ? 0 : i + 1].get(), last && teleportAfterLast);
    }
}

GameObject* CivilianPathCreator::MakeCar(const GameObject* original, const GameObject* marker, const char* name) {
    // Created inactive so that the path ID and driving flags are in place before the car's
    // components wake in SetActive below.
    GameObject* car = InstantiateInactive(original, marker->transform()->position() + Vector3::up() * heightOffset,
                                          marker->transform()->rotation());
    if (NPC* npc = car->GetComponent<NPC>()) {
        npc->pathID = ID;
        npc->blind = blindAgents;
        npc->tryAvoidObstacles = avoidingAgents;
    }
    // The counter is shared by both ways of spawning, so its number does not repeat among this
    // path's cars: with ID 4 the first from MakeCars is "civilian_ID4_1".
    car->setName(name + std::to_string(ID) + "_" + std::to_string(++made_));
    car->SetActive(true);
    return car;
}

void CivilianPathCreator::MakeCars() {
    if (vehicles.empty()) return;
    // Converted to a signed number because the loop subtracts 2: with no markers the limit is -2
    // and the loop does not run, where an unsigned size would wrap to a huge one.
    const int markers = static_cast<int>(waypointList.size());
    // The last two markers never get a car: one there would be teleported at once.
    for (int k = 0; k < markers - 2; k += Mathf::Max(1, everyNth))
        if (const GameObject* original = traffic::DrawTemplate(vehicles))
            MakeCar(original, waypointList[k].get(), "civilian_ID");
}

void CivilianPathCreator::OneByOneSpawn() {
    // Needs the first marker, so a call before Start has laid any, or on a path without ground,
    // does nothing.
    if (waypointList.empty() || !waypointList.front()) return;
    // The random draw is made only when there are rare vehicles to pick from; otherwise the
    // ordinary list is used.
    const bool rareOne = !rareVehicles.empty() && Random::value() < kRareSingleCar;
    if (const GameObject* original = traffic::DrawTemplate(rareOne ? rareVehicles : vehicles))
        MakeCar(original, waypointList.front().get(), "civilianCar_");
}
