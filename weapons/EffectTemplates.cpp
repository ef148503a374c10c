// The effect templates the pools copy, made in code: "FxFierySmall", "FxFieryMedium",
// "FxFieryLarge", likewise "FxDusty*", "FxCircular*", "FxConcreteDebris*", "FxStoneDebris*",
// "FxWoodDebris*", "FxGlassDebris*", "FxVehicleDebris*", and "FxSparkle", "FxElectroShock",
// "FxFlash", "FxFire", "FxFlame", "FxWaterSplash", "FxPoliceDebris", "FxWalkerDebris", "FxVehicleSmoke",
// "FxVehicleFire". Every pooled one restarts cleanly on each reuse and switches itself off
// when its life is over; the two vehicle ones loop and are handed out as they are.

#include <array>
#include <vector>

#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "presentation/EffectLight.h"
#include "presentation/MyAudioSource.h"
#include "weapons/ObjectDestroyer.h"
#include "weapons/ParticleTree.h"

namespace {

// One emitter of an effect: a burst, a steady stream, or both.
struct Emitter {
    // The brace lists further down fill these fields by position, so a field added or moved in the
    // middle shifts the numbers after it.
    eng::Color start, end;
    // `burst` particles come at once and `rate` adds more per second: 24 with a rate of 30 over
    // 0.4 seconds makes about 36.
    int burst;
    float rate;
    float speed, speedMax;
    float size, sizeMax;
    float life, lifeMax;
    float gravity;
    eng::ParticleShape shape;
    float radius;
    // Multiplies the size over a particle's life: smoke at 2.0 ends twice as large, sparks at 0.3
    // shrink to under a third.
    float endSize;
};

// The first emitter goes on the effect's root object and the rest on children, so `emitters` must
// hold at least one.
struct Effect {
    std::string name;
    float duration;  // seconds the emitters run
    bool loop;
    float lifespan;  // seconds until the effect switches itself off; 0: never (not pooled)
    std::vector<Emitter> emitters;
};

constexpr eng::ParticleShape kBall = eng::ParticleShape::Sphere;
constexpr eng::ParticleShape kJet = eng::ParticleShape::Cone;

// kRegistered at the foot of the file uses these colours while the program's globals are being
// initialised. Globals in one source file are initialised from top to bottom, so their place above
// it ensures they already hold their values.
const eng::Color kFlameCore{1.0f, 0.93f, 0.45f, 1}, kFlameEdge{1.0f, 0.35f, 0.05f, 1};
const eng::Color kSmoke{0.22f, 0.2f, 0.19f, 0.85f}, kSpark{1.0f, 0.85f, 0.3f, 1};

// A fireball with sparks and smoke, scaled by size.
Effect fiery(const char* name, float s) {
    // Counts are cut to whole numbers: medium, at 1.8, gives 25 flames, 21 sparks and 10 smoke
    // puffs. The lifespan grows with size, from 2.0 seconds at scale 1 to 2.8 at scale 3, and
    // outlasts the smoke, which is gone by 1.7 at the latest.
    return {name, 0.3f, false, 1.6f + 0.4f * s,
            {{kFlameCore, kFlameEdge, static_cast<int>(14 * s), 0, 2 * s, 5 * s, 1.2f * s, 2.2f * s, 0.35f, 0.6f,
              -0.1f, kBall, 0.5f * s, 1.8f},
             {kSpark, kFlameEdge, static_cast<int>(12 * s), 0, 6 * s, 12 * s, 0.15f, 0.3f, 0.3f, 0.6f, 1.0f, kBall,
              0.3f * s, 0.3f},
             {kSmoke, kSmoke, static_cast<int>(6 * s), 0, 1 * s, 2 * s, 1.5f * s, 2.5f * s, 0.9f, 1.4f, -0.15f, kBall,
              0.6f * s, 2.0f}}};
}

Effect dusty(const char* name, float s) {
    const eng::Color dust{0.82f, 0.72f, 0.55f, 0.8f};
    // Count, speed, size and radius scale, but times are fixed: 0.4 seconds of running plus at
    // most 1.5 of particle life fits inside the 2.0 lifespan. A longer particle life needs a
    // longer lifespan too.
    return {name, 0.4f, false, 2.0f,
            {{dust, dust, static_cast<int>(10 * s), 0, 1 * s, 3 * s, 1.5f * s, 2.8f * s, 0.8f, 1.5f, -0.05f, kBall,
              0.8f * s, 2.2f}}};
}

Effect circular(const char* name, float s) {
    const eng::Color ring{0.6f, 0.95f, 1.0f, 1}, edge{1, 1, 1, 1};
    // The ring's speeds lie close together, 12 to 14 at scale 1, so its particles travel as one
    // expanding shell around the short fireball of the second emitter.
    return {name, 0.2f, false, 1.2f,
            {{ring, edge, static_cast<int>(40 * s), 0, 12 * s, 14 * s, 0.6f * s, 1.0f * s, 0.35f, 0.5f, 0, kBall,
              0.2f * s, 0.4f},
             {kFlameCore, kFlameEdge, static_cast<int>(8 * s), 0, 1 * s, 2 * s, 1.5f * s, 2.5f * s, 0.3f, 0.45f, 0,
              kBall, 0.4f * s, 2.0f}}};
}

// Chunks thrown up and falling back under gravity, in the material's colours.
Effect debris(const char* name, float s, eng::Color a, eng::Color b) {
    // The second emitter throws smaller, slower pieces with the two colours swapped. Running time
    // 0.2 plus the longest life 1.6 just equals the 1.8 lifespan, so raising either one alone
    // could cut pieces off in flight.
    return {name, 0.2f, false, 1.8f,
            {{a, b, static_cast<int>(10 * s), 0, 5 * s, 9 * s, 0.25f * s, 0.5f * s, 0.9f, 1.6f, 1.6f, kJet,
              0.4f * s, 0.9f},
             {b, a, static_cast<int>(6 * s), 0, 3 * s, 6 * s, 0.15f * s, 0.3f * s, 0.7f, 1.2f, 1.6f, kJet,
              0.4f * s, 0.9f}}};
}

std::vector<Effect> allEffects() {
    // Read in step with `scale` by index. These suffixes are also what soundOf looks at when it
    // picks an explosion clip.
    const std::array<const char*, 3> sizes{"Small", "Medium", "Large"};
    const std::array<float, 3> scale{1.0f, 1.8f, 3.0f};
    struct Material {
        const char* kind;
        eng::Color a, b;
    };
    const std::array<Material, 5> materials{{
        {"ConcreteDebris", {0.72f, 0.72f, 0.7f, 1}, {0.5f, 0.5f, 0.48f, 1}},
        {"StoneDebris", {0.45f, 0.43f, 0.4f, 1}, {0.3f, 0.28f, 0.26f, 1}},
        {"WoodDebris", {0.6f, 0.4f, 0.2f, 1}, {0.85f, 0.65f, 0.4f, 1}},
        {"GlassDebris", {0.7f, 0.95f, 1.0f, 0.7f}, {1, 1, 1, 0.9f}},
        {"VehicleDebris", {0.25f, 0.25f, 0.28f, 1}, {1.0f, 0.55f, 0.1f, 1}},
    }};
    std::vector<Effect> out;
    for (int i = 0; i < 3; ++i) {
        std::string size = sizes[i];
        // The temporary string lives until the end of this statement, and Effect copies the
        // characters into its own `name`, so the pointer isn't kept.
        out.push_back(fiery(("FxFiery" + size).c_str(), scale[i]));
        out.push_back(dusty(("FxDusty" + size).c_str(), scale[i]));
        out.push_back(circular(("FxCircular" + size).c_str(), scale[i]));
        for (const Material& m : materials)
            out.push_back(debris(("Fx" + std::string(m.kind) + size).c_str(), scale[i], m.a, m.b));
    }
    const eng::Color electric{0.4f, 0.85f, 1.0f, 1}, white{1, 1, 1, 1};
    out.push_back({"FxSparkle", 0.2f, false, 1.0f,
                   {{kSpark, white, 16, 0, 4, 9, 0.1f, 0.25f, 0.25f, 0.5f, 1.2f, kBall, 0.2f, 0.2f}}});
    out.push_back({"FxElectroShock", 0.4f, false, 1.0f,
                   {{electric, white, 24, 30, 6, 11, 0.1f, 0.3f, 0.15f, 0.35f, 0, kBall, 1.2f, 0.2f}}});
    out.push_back({"FxFlash", 0.05f, false, 0.25f,
                   {{kFlameCore, kFlameEdge, 6, 0, 3, 6, 0.4f, 0.8f, 0.05f, 0.1f, 0, kJet, 0.1f, 0.2f}}});
    out.push_back({"FxFire", 2.5f, false, 3.5f,
                   {{kFlameCore, kFlameEdge, 0, 24, 1.5f, 3, 0.8f, 1.6f, 0.5f, 0.9f, -0.3f, kJet, 0.6f, 0.2f},
                    {kSmoke, kSmoke, 0, 6, 1, 2, 1.2f, 2.0f, 1.2f, 2.0f, -0.2f, kJet, 0.5f, 2.0f}}});
    out.push_back({"FxFlame", 0.8f, false, 1.5f,
                   {{kFlameCore, kFlameEdge, 4, 18, 2, 4, 0.5f, 1.0f, 0.3f, 0.6f, -0.3f, kJet, 0.3f, 0.2f}}});
    // Built as debris but given no sound: soundOf goes by name, and this one has no "Debris" in
    // it.
    out.push_back(debris("FxWaterSplash", 2.0f, {0.55f, 0.75f, 0.9f, 0.8f}, {0.95f, 0.98f, 1.0f, 0.9f}));
    out.push_back(debris("FxPoliceDebris", 1.5f, {0.1f, 0.15f, 0.6f, 1}, {0.95f, 0.95f, 0.95f, 1}));
    out.push_back(debris("FxWalkerDebris", 1.0f, {0.9f, 0.7f, 0.55f, 1}, {0.35f, 0.3f, 0.5f, 1}));
    // A lifespan of 0 makes build return before it adds the restart and switch-off components, so
    // the loop runs on.
    out.push_back({"FxVehicleSmoke", 1.0f, true, 0,
                   {{kSmoke, kSmoke, 0, 10, 1, 2, 0.8f, 1.4f, 1.0f, 1.8f, -0.2f, kJet, 0.3f, 2.5f}}});
    out.push_back({"FxVehicleFire", 1.0f, true, 0,
                   {{kFlameCore, kFlameEdge, 0, 20, 1.5f, 3, 0.6f, 1.2f, 0.4f, 0.8f, -0.3f, kJet, 0.4f, 0.2f}}});
    return out;
}

void applyEmitter(eng::ParticleSystem* p, const Emitter& e, const Effect& fx) {
    p->duration = fx.duration;
    p->loop = fx.loop;
    p->playOnAwake = true;
    p->startColor = e.start;
    p->endColor = e.end;
    p->burstCount = e.burst;
    p->rateOverTime = e.rate;
    p->startSpeed = e.speed;
    p->startSpeedMax = e.speedMax;
    p->startSize = e.size;
    p->startSizeMax = e.sizeMax;
    p->startLifetime = e.life;
    p->startLifetimeMax = e.lifeMax;
    p->gravityModifier = e.gravity;
    p->shape = e.shape;
    p->shapeRadius = e.radius;
    p->shapeAngle = 35;
    p->endSizeFactor = e.endSize;
    p->endAlpha = 0;
    p->maxParticles = 64;
    p->shadowCastingMode = eng::ShadowCastingMode::Off;
    p->receiveShadows = false;
}

// The sound an effect makes each time it is handed out: explosions by size, debris.
const char* soundOf(const std::string& name) {
    // `rfind` at position 0 is a starts-with test. "FxFire" doesn't begin with "FxFiery", so it
    // falls through to no sound.
    if (name.rfind("FxFiery", 0) == 0 || name.rfind("FxCircular", 0) == 0) {
        if (name.ends_with("Small")) return "explosion_small";
        return name.ends_with("Medium") ? "explosion_medium" : "explosion_large";
    }
    if (name.find("Debris") != std::string::npos) return "debris";
    return nullptr;
}

void build(eng::GameObject* root, const Effect& fx) {
    // Emitters point up: cones open toward the sky.
    auto* main = root->AddComponent<eng::ParticleSystem>();
    applyEmitter(main, fx.emitters[0], fx);
    root->transform()->setRotation(eng::Quaternion::Euler(-90, 0, 0));
    for (size_t i = 1; i < fx.emitters.size(); ++i) {
        eng::GameObject* child = eng::GameObject::Create(fx.name + "_" + std::to_string(i));
        child->transform()->SetParent(root->transform(), false);
        applyEmitter(child->AddComponent<eng::ParticleSystem>(), fx.emitters[i], fx);
    }
    if (const char* clip = soundOf(fx.name)) {
        auto* sound = root->AddComponent<MyAudioSource>();
        sound->audioClip = eng::AudioClip::Find(clip);
        sound->randomize = true;
    }
    effectlight::AddFor(root, fx.name);
    if (fx.lifespan <= 0) return;
    root->AddComponent<ParticleTree>()->psParent = main;
    root->AddComponent<ObjectDestroyer>()->lifespan = fx.lifespan;
}

// Registers 34 recipes while globals are initialised: 8 kinds in 3 sizes and 10 single ones. Each
// lambda holds its own copy of `fx`, because the vector from allEffects is gone once the loop
// ends, while build runs whenever the recipe is called.
const bool kRegistered = [] {
    for (const Effect& fx : allEffects())
        eng::Templates::Register(fx.name, [fx](eng::GameObject* root) { build(root, fx); });
    return true;
}();

}  // namespace
