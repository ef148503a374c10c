// CPU particle systems: particles are born at the object (in a sphere or cone), fly with a
// start speed under gravity, and fade and shrink over their life. Game time drives them.
// Play, Stop, Clear and Simulate reach child systems too unless told otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

enum class ParticleShape { Sphere = 0, Cone = 1, Box = 2 };
enum class ParticleStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Renderer {
public:
    // Main settings.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startLifetimeMax = -1.0f;  // above startLifetime: a random life in between
    float startSpeed = 5.0f;
    float startSpeedMax = -1.0f;
    float startSize = 1.0f;
    float startSizeMax = -1.0f;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    bool worldSpace = true;          // particles stay where they were born when the object moves
    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;      // particles per second
    int burstCount = 0;              // emitted at once when the system starts playing
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;        // cone half angle, degrees
    Vector3 shapeBox{1, 1, 1};
    // Over the life of a particle.
    float endSizeFactor = 1.0f;      // size at death as a fraction of the start size
    float endAlpha = 0.0f;           // alpha at death as a fraction of the start alpha
    Color endColor{1, 1, 1, 1};      // tint reached at death (multiplied)

    float emissionRate() const { return rateOverTime; }
    void setEmissionRate(float rate) { rateOverTime = rate < 0 ? 0 : rate; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances by `t` seconds at once (in steps of at most 1/30 s); with `restart` it
    // clears and starts from the beginning first.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Message forms (with children, stopping keeps live particles).
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    void ClearAll() { Clear(true); }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && emitting_; }
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // Particle position in world space.
    Vector3 WorldPosition(const Particle& p) const;

    ParticleSystem();
    Bounds bounds() const override;
    void Awake() override;
    // With playOnAwake a system starts again each time its object comes back (pooled effects).
    void OnEnable() override;

    // One step of `dt` seconds; the render module calls it each frame.
    void Step(float dt);

private:
    template <class F>
    void forTree(bool withChildren, F&& f);
    void spawn();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0x9E3779B9u;  // own stream: effects never shift the game's random numbers
    float rand01();
};

}  // namespace eng
