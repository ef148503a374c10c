// The paint tables, the garage's mesh-only car copy, the developer keys and the small
// accessors no other part of the round object covers.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/random.h"
#include "engine/devices/input.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "vehicles/CarPaints.h"

using namespace eng;

namespace {
// The highest id clampCarId lets through, which makes 35 ids counting from 0. It has to grow along
// with the car list, or later cars take the paint of this one.
constexpr int kLastCarId = 34;
// Garage copies are created this far above the origin, out of view of the level, until the caller
// places them.
const Vector3 kMeshOnlyParking{0, 9999, 0};
const char* const kGunAndEffectChildren[] = {"shooters", "guns", "particles", "shooter", "gunRoot"};

// Scene data may give the tables; without it the shipped paints are used.
const std::vector<TexturePtr>& table(const std::vector<TexturePtr>& own, const std::vector<TexturePtr>& shipped) {
    // Returns a reference to one of its arguments, so both vectors must outlive the result. Don't
    // pass a temporary.
    return own.empty() ? shipped : own;
}

// An empty list gives null rather than a draw from an empty range.
TexturePtr anyOf(const std::vector<TexturePtr>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

int clampCarId(int id) { return id < 0 ? 0 : id > kLastCarId ? kLastCarId : id; }

// What a car needs to be drawn: its place, its shape and its surface. The casts also accept types
// derived from these three.
bool keepsForMesh(const Component* c) {
    return dynamic_cast<const Transform*>(c) || dynamic_cast<const MeshFilter*>(c) ||
           dynamic_cast<const MeshRenderer*>(c);
}

// Goes down the whole tree. A part tagged CarLight is destroyed with everything below it, so its
// children need no visit.
void stripForMesh(Transform* part) {
    if (part->gameObject()->CompareTag(Name("CarLight"))) {
        Destroy(part->gameObject());
        return;
    }
    for (Component* c : part->gameObject()->components())
        if (!keepsForMesh(c)) Destroy(c);
    for (Transform* child : part->children()) stripForMesh(child);
}
}  // namespace

int GameManager::getTextureCount() const { return static_cast<int>(table(vehiclePaints, CarPaints::vehiclePaints()).size()); }

TexturePtr GameManager::getTexture(int paint) const {
    const auto& paints = table(vehiclePaints, CarPaints::vehiclePaints());
    if (paints.empty()) return nullptr;
    // An index outside the table falls back to the first paint, so null comes back only for an
    // empty table.
    if (paint < 0 || paint >= static_cast<int>(paints.size())) paint = 0;
    return paints[static_cast<size_t>(paint)];
}

int GameManager::getOriginalPaint(int carId) const {
    if (originalPaint.empty()) return 0;
    // Limits the id twice, first to the known cars, then to the table's length: id 40 becomes 34,
    // and with 20 entries it becomes 19.
    const int id = std::min(clampCarId(carId), static_cast<int>(originalPaint.size()) - 1);
    return originalPaint[static_cast<size_t>(id)];
}

TexturePtr GameManager::getOriginalTexture(int carId) const {
    const int paint = getOriginalPaint(carId);
    // A number above 99 is no index but marks a car that wears cop paint. Sent to getTexture, it
    // would be taken as an index into the vehicle paints.
    if (paint > 99) return getRandomCopTexture();
    return getTexture(paint);
}

// Not const, because getVehicle refreshes the stored car id from the garage on the way.
TexturePtr GameManager::getPlayerTexture() { return getOriginalTexture(getVehicle(0)); }
TexturePtr GameManager::getRandomTexture() const { return anyOf(table(vehiclePaints, CarPaints::vehiclePaints())); }
TexturePtr GameManager::getRandomHumanTexture() const { return anyOf(table(humanPaints, CarPaints::humanPaints())); }
TexturePtr GameManager::getRandomHumanRobberTexture() const {
    return anyOf(table(humanRobberPaints, CarPaints::humanRobberPaints()));
}
// Nothing is drawn at random here: the result is the first cop paint, the same on each call.
TexturePtr GameManager::getRandomCopTexture() const {
    const auto& cops = table(copPaints, CarPaints::copPaints());
    return cops.empty() ? nullptr : cops.front();
}

// A car id out of range uses template 0, but a template that is gone gives null. The copy comes
// back inactive, and the caller has to place and activate it.
GameObject* GameManager::MeshOnlyFromVehiclePrefab(int carId) {
    if (vehicles.empty()) {
        Debug::LogWarning("No car templates for a garage model");
        return nullptr;
    }
    if (carId < 0 || carId >= static_cast<int>(vehicles.size())) carId = 0;
    GameObject* original = vehicles[static_cast<size_t>(carId)].get();
    if (!original) {
        Debug::LogWarning("Car template ", vehicles[static_cast<size_t>(carId)].name(), " missing");
        return nullptr;
    }
    // The copy is made inactive so that guns, effects and scripts are stripped before it has ever
    // been active in the scene.
    GameObject* copy = InstantiateInactive(original, kMeshOnlyParking, Quaternion::identity());
    for (const char* name : kGunAndEffectChildren)
        if (Transform* child = copy->transform()->Find(name)) Destroy(child->gameObject());
    stripForMesh(copy->transform());
    return copy;
}

std::string GameManager::getCurrentLevelSelection() {
    // The default is written back, so after the first call the field itself holds "title".
    if (currentLevelSelection.empty()) currentLevelSelection = "title";
    return currentLevelSelection;
}

std::string GameManager::ToTitleCase(std::string text) {
    // Changes the first byte only: "new york" becomes "New york". The cast is needed because
    // toupper is undefined for negative char values.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

void GameManager::SelectionDone(bool done) {
    Debug::Log("SelectionDone set to: ", done ? "True" : "False");
    selectionDone = done;
}

void GameManager::SetTrajectory(float) {
    // Distance and speed are rounded to tenths in place before the division, so the time matches
    // the logged figures. 1234.56 m at 61.23 becomes 1234.6 over 61.2, which gives 20.2.
    linnuntie = std::nearbyint(linnuntie * 10) / 10;
    currentCarTopSpeed = std::nearbyint(currentCarTopSpeed * 10) / 10;
    // The top speed is never 0 (SetTopSpeed keeps it above), so the shortest time is finite.
    lyhinAika = currentCarTopSpeed > 0 ? std::nearbyint(linnuntie / currentCarTopSpeed * 10) / 10 : 0;
    MyDebug::Log("distance ", linnuntie, ", top speed ", currentCarTopSpeed, ", shortest time ", lyhinAika);
}

void GameManager::DeveloperCheat() {
    // The debug item follows the car even during a pause; the keys below work only outside one.
    if (doDebug)
        if (GameObject* item = debugItem.get()) item->transform()->setPosition(getPlayerCurrentPos());
    if (getPauseStatus()) return;
    if (Input::GetKeyDown(KeyCode::Alpha8)) setDifficulty();
    if (Input::GetKeyDown(KeyCode::H)) CountEnemies();
    if (Input::GetKeyDown(KeyCode::O)) KillPlayer();
    if (Input::GetKeyDown(KeyCode::R)) RewardItem();
    if (Input::GetKeyDown(KeyCode::Alpha9)) WaveUp();
    if (Input::GetKeyDown(KeyCode::Alpha7)) setExtraLife(99);
}
