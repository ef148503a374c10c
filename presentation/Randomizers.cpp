/*
 * Gives objects their look by choosing from lists or from the game manager's paint tables and
 * writing the choice to their renderers. Most of the choosing happens once, in Start. The two car
 * components also step through their lists on the swap key, gathering the new car's renderers and
 * painting them through the shared helpers RenderersOf and Paint. The stage texture is instead
 * compared every frame and rewritten when it differs. Renderers are kept as handles and tested at
 * each use, so one that has gone is skipped.
 */
#include "presentation/Randomizers.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/devices/input.h"
#include "engine/render/codecs.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(RandomTexture) {
    t.field("myType", &RandomTexture::myType);
    t.field("specified", &RandomTexture::specified);
    t.field("ignoreChildren", &RandomTexture::ignoreChildren);
    t.field("myPaint", &RandomTexture::myPaint);
    t.op("Repaint", &RandomTexture::Repaint);
}

REGISTER_COMPONENT(RandomColor) {
    t.field("repaintProbability", &RandomColor::repaintProbability);
    t.field("paints", &RandomColor::paints);
    t.field("meshes", &RandomColor::meshes);
}

REGISTER_COMPONENT(RandomCarMesh) {
    t.field("myMesh", &RandomCarMesh::myMesh);
    t.field("carMesh", &RandomCarMesh::carMesh);
}

REGISTER_COMPONENT(RandomCarObject) {
    t.field("carObject", &RandomCarObject::carObject);
}

REGISTER_COMPONENT(StageDependentTexture) {
    t.field("stageTexture", &StageDependentTexture::stageTexture);
    t.field("rendi", &StageDependentTexture::rendi);
    t.field("challengeLevels", &StageDependentTexture::challengeLevels);
}

namespace randomizers {

// A null root gives an empty list, and so does `ownOnly` on an object without a renderer, so
// callers can pass the result straight to Paint.
std::vector<Handle<Renderer>> RenderersOf(GameObject* root, bool ownOnly) {
    std::vector<Handle<Renderer>> out;
    if (!root) return out;
    if (ownOnly) {
        if (Renderer* r = root->GetComponent<Renderer>()) out.emplace_back(r);
        return out;
    }
    std::vector<Renderer*> found;
    root->GetComponentsInChildren(found, true);
    for (Renderer* r : found) out.emplace_back(r);
    return out;
}

void Paint(const std::vector<Handle<Renderer>>& parts, const TexturePtr& texture) {
    for (const Handle<Renderer>& h : parts)
        if (Renderer* r = h.get()) r->material()->setMainTexture(texture);
}

}  // namespace randomizers

namespace {

// The swap key is the developer's: the shipped game never changes a car in play.
bool swapPressed() {
#ifdef GETAWAY_RELEASE
    return false;
#else
    return Input::GetKeyDown("y");
#endif
}

TexturePtr randomPaint() {
    GameManager* gm = GameManager::Instance.get();
    return gm ? gm->getRandomTexture() : nullptr;
}

}  // namespace

void RandomTexture::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // Repaint works on this list and doesn't refill it, so it must be gathered first. Parts added
    // to the object later are not painted.
    carParts = randomizers::RenderersOf(gameObject(), ignoreChildren);
    if (!carParts.empty()) Repaint();
}

// Can be called again at any time after Start; the random kinds then draw afresh, while manualPick
// and player ask for the same entry as before.
void RandomTexture::Repaint() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    switch (myType) {
        case PaintType::random: myPaint = gm->getRandomTexture(); break;
        case PaintType::police: myPaint = gm->getRandomCopTexture(); break;
        // The enum's number is the index passed to the paint table: keltainen asks for texture 2.
        case PaintType::manualPick: myPaint = gm->getTexture(static_cast<int>(specified)); break;
        case PaintType::humanRobber: myPaint = gm->getRandomHumanRobberTexture(); break;
        case PaintType::humanCivilian: myPaint = gm->getRandomHumanTexture(); break;
        case PaintType::player: myPaint = gm->getPlayerTexture(); break;
    }
    randomizers::Paint(carParts, myPaint);
}

void RandomColor::Start() {
    // At the default 0.35 about 35 of 100 copies get a new colour. The rest keep theirs, and their
    // randomi stays -1.
    if (Random::value() > repaintProbability || paints.empty()) return;
    // The upper bound is excluded, so four paints give 0 to 3. One draw serves all the meshes,
    // which keeps a copy in a single colour.
    randomi = Random::Range(0, static_cast<int>(paints.size()));
    for (const Handle<Renderer>& h : meshes)
        if (Renderer* r = h.get()) r->material()->setColor(paints[static_cast<size_t>(randomi)]);
}

void RandomCarMesh::Start() {
    i = 0;
    MeshFilter* holder = myMesh.get();
    // The first mesh is always the starting one, and no paint is applied until a swap.
    if (holder && !carMesh.empty()) holder->setMesh(carMesh[0]);
}

void RandomCarMesh::Update() {
    if (swapPressed()) ChangeMesh();
}

void RandomCarMesh::ChangeMesh() {
    MeshFilter* holder = myMesh.get();
    if (!holder || carMesh.empty()) return;
    // Steps on and wraps round: with three meshes, 2 is followed by 0.
    i = (i + 1) % static_cast<int>(carMesh.size());
    holder->setMesh(carMesh[static_cast<size_t>(i)]);
    carParts = randomizers::RenderersOf(holder->gameObject());
    myPaint = randomPaint();
    randomizers::Paint(carParts, myPaint);
}

void RandomCarObject::Start() {
    if (carObject.empty()) return;
    // The starting car is drawn at random but keeps its own paint; swaps then go through the list
    // in order from there.
    i = Random::Range(0, static_cast<int>(carObject.size()));
    ShowCar(i);
}

void RandomCarObject::Update() {
    if (swapPressed()) ChangeObject();
}

void RandomCarObject::ChangeObject() {
    if (carObject.empty()) return;
    i = (i + 1) % static_cast<int>(carObject.size());
    carParts = randomizers::RenderersOf(carObject[static_cast<size_t>(i)].get());
    myPaint = randomPaint();
    // Painting comes before ShowCar, so the next car already wears its new paint when it appears.
    randomizers::Paint(carParts, myPaint);
    ShowCar(i);
}

// Everything is switched off before one car is switched on, so at most one shows. An index outside
// the list, or an entry whose car is gone, leaves none showing.
void RandomCarObject::ShowCar(int index) {
    for (const Handle<GameObject>& h : carObject)
        if (GameObject* car = h.get()) car->SetActive(false);
    if (index >= 0 && index < static_cast<int>(carObject.size()))
        if (GameObject* car = carObject[static_cast<size_t>(index)].get()) car->SetActive(true);
}

void StageDependentTexture::Start() {
    if (!rendi.get())
        if (Renderer* mine = GetComponent<Renderer>()) rendi = Handle<Renderer>(mine);
    Repaint();
}

void StageDependentTexture::Repaint() {
    Renderer* r = rendi.get();
    if (!r || stageTexture.empty()) return;
    // With four textures, level 6 uses index 3 and level -1 uses index 0. The empty list had to be
    // turned away above, as the upper limit would be -1, below the lower one.
    i = std::clamp(PlayerPrefs::GetInt("SelectedLevel", 0), 0, static_cast<int>(stageTexture.size()) - 1);
    const TexturePtr& wanted = stageTexture[static_cast<size_t>(i)];
    // Update calls this every frame, so a texture already in place ends the work here, before the
    // renderer's own material is touched.
    if (r->sharedMaterial() && r->sharedMaterial()->mainTexture() == wanted) return;
    r->material()->setMainTexture(wanted);
}
