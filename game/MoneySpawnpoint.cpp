/*
 * Runs one robbery spot around the `occupied` flag: Taken sets it and starts the fires, while
 * Cooldown and SilentCooldown clear it and stop them. Update derives `isReady` from that flag and
 * the car's distance, and recolours the sign while the spot is visible. Both the fires and the
 * colour reset work from lists that Start builds.
 */
#include "game/MoneySpawnpoint.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(MoneySpawnpoint) {
    t.field("isReady", &MoneySpawnpoint::isReady).field("occupied", &MoneySpawnpoint::occupied);
    t.field("raidattu", &MoneySpawnpoint::raidattu);
    t.field("minSqrMagnitudeToPlayer", &MoneySpawnpoint::minSqrMagnitudeToPlayer);
    t.field("distanceToPlayer", &MoneySpawnpoint::distanceToPlayer).field("setWave", &MoneySpawnpoint::setWave);
    t.field("textSign", &MoneySpawnpoint::textSign).field("highlightTargets", &MoneySpawnpoint::highlightTargets);
    t.field("highlitColor", &MoneySpawnpoint::highlitColor).field("duration", &MoneySpawnpoint::duration);
    t.field("fireSpots", &MoneySpawnpoint::fireSpots).field("firePrefab", &MoneySpawnpoint::firePrefab);
    t.field("exploPrefab", &MoneySpawnpoint::exploPrefab).field("isVisible", &MoneySpawnpoint::isVisible);
    t.field("minWave", &MoneySpawnpoint::minWave).field("spawnOnlyOnce", &MoneySpawnpoint::spawnOnlyOnce);
    t.field("cooldown", &MoneySpawnpoint::cooldown);
    t.op("Taken", &MoneySpawnpoint::Taken).op("Cooldown", &MoneySpawnpoint::Cooldown);
    t.op("SilentCooldown", &MoneySpawnpoint::SilentCooldown).op("CooldownReady", &MoneySpawnpoint::CooldownReady);
}

namespace {
bool hasColour(Renderer* r) { return r && r->material() && r->material()->HasProperty("_Color"); }
}  // namespace

void MoneySpawnpoint::Start() {
    // A small random shift per spot keeps signs from pulsing in step; the default 0.45 becomes
    // 0.40 to 0.50.
    duration += Random::Range(-0.05f, 0.05f);
    origCols.clear();
    // Targets without a colour are skipped here and again when the colours are put back, so both
    // loops must use the same test to stay matched by order.
    for (const auto& h : highlightTargets)
        if (Renderer* r = h.get(); hasColour(r)) origCols.push_back(r->material()->color());
    // With no fire spots set, the fire burns at the sign.
    if (textSign && fireSpots.empty()) fireSpots.push_back(Handle<Transform>(textSign->transform()));
    burningFires.clear();
    for (const auto& spot : fireSpots) {
        GameObject* fire = nullptr;
        if (GameObject* original = firePrefab.get(); original && spot)
            fire = Instantiate(original, spot->position(), spot->rotation());
        // Stored even when null, which keeps one entry per fire spot; fires() passes over the
        // empty ones.
        burningFires.push_back(Handle<GameObject>(fire));
    }
}

void MoneySpawnpoint::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->getPlayerTransform()) return;
    if (occupied) {
        isReady = false;
    } else {
        isReady = true;
        // With one spot left it must take a bag wherever the car stands.
        if (gm->robberyStart.size() >= 2) {
            // Holds the squared distance, compared with a squared limit: the default 1600 means 40
            // units.
            distanceToPlayer = (gm->getPlayerCurrentPos() - transform()->position()).sqrMagnitude();
            if (distanceToPlayer < minSqrMagnitudeToPlayer) isReady = false;
        }
    }
    if (textSign && isVisible) signColours();
}

void MoneySpawnpoint::signColours() {
    Renderer* sign = textSign.get();
    if (highlightTargets.empty() || !sign) return;
    GameManager* gm = GameManager::Instance.get();
    // A free spot, or any spot once the game is over, gets its saved colours back and a black
    // sign.
    if (!occupied || (gm && gm->gameOver)) {
        size_t k = 0;
        for (const auto& h : highlightTargets)
            if (Renderer* r = h.get(); hasColour(r) && k < origCols.size()) r->material()->setColor(origCols[k++]);
        if (sign->material()) sign->material()->setColor(Color(0, 0, 0, 1));
        return;
    }
    // PingPong climbs from 0 to `duration` and back, so `duration` sets both the pace and the
    // depth of the pulse. At 0.45 a full pulse takes 0.9 s and goes at most 45% of the way from
    // white; with the default red, green and blue drop from 1 to 0.55.
    const float f = Mathf::Clamp01(Mathf::PingPong(Time::time(), duration));
    const Color white(1, 1, 1, 1);
    lerpedColor = white + (highlitColor - white) * f;
    for (const auto& h : highlightTargets)
        if (Renderer* r = h.get(); hasColour(r)) r->material()->setColor(lerpedColor);
    if (sign->material()) sign->material()->setColor(lerpedColor);
}

void MoneySpawnpoint::fires(const char* message) {
    for (const auto& fire : burningFires)
        if (GameObject* f = fire.get()) f->SendMessage(message);
}

void MoneySpawnpoint::Taken() {
    occupied = true;
    fires("Kaynnista");
}

// Ends a robbery with its consequences, where SilentCooldown only frees the spot. A `setWave` of 1
// or less leaves the wave alone. Without a GameManager the spot stays occupied.
void MoneySpawnpoint::Cooldown() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (setWave > 1) gm->WaveUp(setWave);
    if (exploPrefab.get()) StartCoroutine(Splosions());
    fires("Sammuta");
    occupied = false;
    raidattu = true;
    // Reported last, so the GameManager finds the spot already free and `raidattu` set.
    gm->targetRobbed(gameObject());
}

void MoneySpawnpoint::SilentCooldown() {
    fires("Sammuta");
    occupied = false;
}

// Sets off up to four explosions scattered around the sign, with random waits that total 1.6 to
// 3.84 s.
Routine MoneySpawnpoint::Splosions() {
    if (!textSign) {
        co_await WaitForSeconds(0.1f);
        co_return;
    }
    for (int i = 0; i < 4; ++i) {
        // Looked up again on each pass, since the sign may go away during a wait.
        if (Renderer* sign = textSign.get(); sign && exploPrefab.get()) {
            Vector3 at = sign->transform()->position() +
                         Vector3(Random::Range(-6.0f, 6.0f), Random::Range(-2.0f, 2.0f), Random::Range(-6.0f, 6.0f));
            Instantiate(exploPrefab.get(), at, Quaternion::identity());
        }
        co_await WaitForSeconds(Random::Range(0.4f, 0.96f));
    }
}
