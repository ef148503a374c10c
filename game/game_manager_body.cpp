// The player's car as a physics body: its body, its velocity and the ground below the
// respawn spot.
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"

using namespace eng;

namespace {
constexpr int kGroundLayer = 15;
constexpr float kRespawnProbeHeight = 100;
}  // namespace

// A car without a Rigidbody leaves playerRB as it was.
void GameManager::cachePlayerBody(GameObject* car) {
    if (Rigidbody* body = car->GetComponent<Rigidbody>()) playerRB = body;
    else MyDebug::Log("Player missing rb");
}

Rigidbody* GameManager::getPlayerRB() const { return playerRB.get(); }

// Gives a zero vector while there is no body.
Vector3 GameManager::getPlayerVelocity() const {
    const Rigidbody* body = playerRB.get();
    return body ? body->velocity() : Vector3();
}

// Uses the first spawn spot alone, or playerBirthSpot when the list is empty or that spot is gone.
Vector3 GameManager::getSpawnPos(float heightOffset) {
    const GameObject* spot = playerSpawnspots.empty() ? nullptr : playerSpawnspots.front().get();
    if (!spot) MyDebug::Log("No spawn spot for respawn, using the level start");
    const Vector3 above = (spot ? spot->transform()->position() : playerBirthSpot) + Vector3::up() * kRespawnProbeHeight;
    RaycastHit hit;
    // The mask lets only layer 15 stop the ray. Ground at y 2 with a heightOffset of 4 gives y 6.
    if (Physics::Raycast(above, Vector3::down(), hit, Physics::kInfinity, 1u << kGroundLayer)) {
        MyDebug::Log("Ground found for respawn.");
        return hit.point + Vector3::up() * heightOffset;
    }
    // Without ground the result is the ray's start, 100 above the spot, and heightOffset is not
    // added.
    return above;
}
