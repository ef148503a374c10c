// Water volumes and small car hazards: what a splash takes and leaves, the player's deadly
// hit that a damage cooldown cannot swallow, the late-wave damage point, the hurt tint and
// the turbo effect.
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "tests/weapons/weapon_world.h"
#include "vehicles/AreaHazards.h"
#include "vehicles/WaterSplash.h"

using namespace eng;
using namespace weapons_test;

namespace {

// Drops things into a water volume and reads the splashes, the list of what has fallen in and who
// is dead. Bodies float without gravity at height 30 until a test moves them into the box, so the
// moment of entry is exact. SetUp gives the splash a tagged template, which lets Splashes count
// the copies in the scene. The last two tests use the same world without the water, for the damage
// point, the hurt tint and the turbo effect.
class Water : public WeaponWorld {
protected:
    WaterSplash* water = nullptr;

    void SetUp() override {
        WeaponWorld::SetUp();
        Templates::Register("TestSplash", [](GameObject* root) { root->setTag(Name("TestSplash")); });
        // Spans heights 0 to 4, x from -10 to 10 and z from 30 to 50, so a body moved to height 2
        // is well inside.
        GameObject* go = Box("Water", {0, 2, 40}, {20, 4, 20}, true);
        go->setLayer(17);
        water = go->AddComponent<WaterSplash>();
        water->splashParticle = TemplateRef("TestSplash");
        frames(1);
    }

    static int Splashes() { return static_cast<int>(GameObject::FindGameObjectsWithTag(Name("TestSplash")).size()); }
    // True for exactly one entry; a thing listed twice fails just as a missing one does.
    bool Listed(const GameObject* go) const {
        int n = 0;
        for (const auto& h : water->veteenPudonneet) n += h.get() == go;
        return n == 1;
    }
    static GameObject* Falling(const char* tag, int layer, Vector3 at) {
        GameObject* go = Box("thing", at, {1, 1, 1});
        // With a null tag the object keeps the one it was created with.
        if (tag) go->setTag(Name(tag));
        go->setLayer(layer);
        go->AddComponent<Rigidbody>()->setUseGravity(false);
        return go;
    }
    // An enemy car body that floats where it is put.
    Hitpoints* Car(Vector3 at, int hp = 50) {
        Hitpoints* h = Enemy(at, hp);
        // The body is added after Enemy has run its frame; with gravity off the car stays where
        // the test puts it.
        h->gameObject()->AddComponent<Rigidbody>()->setUseGravity(false);
        return h;
    }
};

TEST_F(Water, ASplashTakesWrecksAndPropsLeavesCarsToDrownAndIgnoresCoinsAndUntaggedThings) {
    const struct {
        const char* what;
        const char* tag;
        int layer;
        bool enemyCar;
        int splashes;  // one per collider of the thing
        bool stays;
    } rows[] = {{"an untagged prop", nullptr, 0, false, 0, true},
                {"an untagged wreck", nullptr, 12, false, 1, false},
                {"a prop", "Obstacle", 0, false, 1, false},
                {"a coin", "Score", 8, false, 0, true},
                {"an enemy car: its body and its gun target", nullptr, 0, true, 2, true}};
    // Steps of 4 give x from -8 to 8, so all five things enter within the volume's width and apart
    // from those that stay in it.
    float x = -8;
    for (const auto& r : rows) {
        // Splashes of earlier rows may still be in the scene, so the row is judged by the
        // difference.
        const int before = Splashes();
        GameObject* go = r.enemyCar ? Car({x, 30, 40})->gameObject() : Falling(r.tag, r.layer, {x, 30, 40});
        frames(1);
        go->transform()->setPosition({x, 2, 40});
        frames(3);
        EXPECT_EQ(Splashes() - before, r.splashes) << r.what;
        EXPECT_EQ(go->activeSelf(), r.stays) << r.what;
        x += 4;
    }
}

TEST_F(Water, AThingThatFallsInTwiceSplashesAndIsListedOnce) {
    GameObject* car = Car({0, 30, 40})->gameObject();
    // Two trips into the water, yet the total stays at the two splashes of the first one.
    for (int i = 0; i < 2; ++i) {
        car->transform()->setPosition({0, 2, 40});
        frames(3);
        car->transform()->setPosition({0, 30, 40});
        frames(3);
    }
    seconds(2.5f);  // the collider's refresh reports nothing new
    EXPECT_EQ(Splashes(), 2) << "once for the car's body and once for its gun target";
    EXPECT_TRUE(Listed(car));
}

TEST_F(Water, ThePlayersCarTakesTheDeadlyHitOnceItLandsEvenAfterACooldown) {
    Hitpoints* hp = Car({0, 30, 40}, 5);
    // Retagged because Enemy tags the car as an enemy; the manager's player is pointed at it as
    // well.
    hp->gameObject()->setTag(Name("Player"));
    gm->player = hp->gameObject();
    hp->lastDamage = Time::time();  // hit a moment ago: the next hit falls in the cooldown
    hp->gameObject()->transform()->setPosition({0, 2, 40});
    // Three frames are 0.05 s, still within the cooldown. The later 1.5 s lets it run out, so a
    // repeated hit can land.
    frames(3);
    EXPECT_FALSE(hp->dead) << "the first hit fell in the cooldown";
    EXPECT_FALSE(water->playerKilled);
    seconds(1.5f);
    EXPECT_TRUE(hp->dead);
    EXPECT_TRUE(water->playerKilled);
}

TEST_F(Water, TheDamagePointWorksFromWaveFifteenAtMostOnceEveryThreeSeconds) {
    Hitpoints* target = Enemy({0, 1, 10}, 20);
    auto* point = GameObject::Create("point")->AddComponent<DamageDealer>();
    point->transform()->setPosition({0, 1, 10});
    point->radius = 3;
    gm->currentWave = 14;
    seconds(2);
    EXPECT_EQ(target->hp, 20) << "idle before its wave";
    gm->currentWave = 15;
    frames(2);
    // The size of a hit is not fixed here, so the health after the first one becomes the mark for
    // the rest.
    const int once = target->hp;
    EXPECT_LT(once, 20);
    seconds(2);
    EXPECT_EQ(target->hp, once) << "waits its 3 s";
    // Together with the 2 s before, this makes 3.5 s since the first hit, past the three-second
    // wait.
    seconds(1.5f);
    EXPECT_LT(target->hp, once);
}

TEST_F(Water, TheHurtTintShowsRedOnTheLastHitPointAndTheTurboEffectSkipsTheFrameAfterAPause) {
    GameObject* mesh = GameObject::Create("mesh");
    mesh->AddComponent<MeshFilter>()->setMesh(primitives::Box());
    mesh->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor({0, 1, 0, 1}));
    auto* tint = mesh->AddComponent<HPColor>();
    gm->playerHurt = false;
    gm->currentHitpoints = 3;
    frames(2);
    // Recorded after two frames at full health, as the colour the tint must return to.
    const Color green = tint->origColor;
    gm->currentHitpoints = 1;
    frames(1);
    // Compared through the renderer's own material, where the tint shows, not the shared one the
    // mesh was given.
    EXPECT_EQ(tint->rendi->material()->color(), (Color{1, 0, 0, 1}));
    gm->currentHitpoints = 3;
    frames(1);
    EXPECT_EQ(tint->rendi->material()->color(), green);

    gm->pausingDelay = 0;  // past the pause toggle's lock of the round's first moments
    GameObject* fx = GameObject::Create("turbo fx");
    auto* particles = fx->AddComponent<ParticleSystem>();
    // Stopped first, so if it plays later the turbo effect must have started it.
    particles->Stop();
    auto* turbo = fx->AddComponent<TurboParticle>();
    turbo->myParticles = particles;
    // Set by hand to stand for a pause that has just ended; the turbo is held, yet this frame must
    // not start the particles.
    turbo->wasPaused = true;
    gm->boostMeter = gm->boostMeterMax;  // the turbo holds only on a full enough meter
    gm->turboBoost = true;
    frames(1);
    EXPECT_FALSE(particles->isPlaying()) << "right after a pause";
    turbo->wasPaused = false;
    // Both flags are cleared so that the next frame is treated as a fresh start of the turbo.
    turbo->turboStarted = false;
    frames(1);
    EXPECT_TRUE(particles->isPlaying());
    gm->turboBoost = false;
}

}  // namespace
