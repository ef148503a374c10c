/*
 * Simulates particles on the CPU. Play starts the clock, Step ages and moves the live particles
 * and then emits new ones through Emit and spawn, and the system stops playing once emission has
 * ended and the last particle is gone. Three flags carry the state: playing, emitting and paused;
 * a stopped system can go on playing without emitting while its particles die out. Calls that
 * reach children gather the tree into one shared list, so a walk must not start another.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/codecs.h"

namespace eng {

namespace {
// A maximum at or below the minimum means a fixed value, which is how the default of -1 switches
// the random range off. From 5 to 9 with t = 0.25 gives 6.
float between(float lo, float hi, float t) { return hi > lo ? lo + (hi - lo) * t : lo; }

// The systems of one tree, gathered anew for each call into storage that is kept, so that
// playing and stopping effects costs no allocation. No call inside a walk starts another.
std::vector<ParticleSystem*>& treeScratch() {
    static std::vector<ParticleSystem*> all;
    return all;
}
}  // namespace

float ParticleSystem::rand01() {
    // A xorshift step: a nonzero state never becomes zero, while zero would stay zero for good.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, and the result runs from 0 to 1 with both ends
    // included.
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

template <class F>
void ParticleSystem::forTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(this);
        return;
    }
    std::vector<ParticleSystem*>& all = treeScratch();
    all.clear();
    gameObject()->GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all) f(p);
}

ParticleSystem::ParticleSystem() {
    kind_ = RendererKind::Particles;
    setSharedMaterial(Materials::Get("Particle"));
}

void ParticleSystem::Awake() {
    // Gives each system its own sequence, so copies of one effect do not look alike. Multiplying
    // by an odd number in 32 bits maps different ids to different values.
    rng_ ^= static_cast<uint32_t>(GetInstanceID()) * 2654435761u;
    if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake && !isEmitting()) {
        // Play only resumes a paused system, so the flag is dropped first to get a real restart.
        paused_ = false;
        Play(false);
    }
}

void ParticleSystem::Play(bool withChildren) {
    forTree(withChildren, [](ParticleSystem* p) {
        if (p->paused_) {
            p->paused_ = false;
            return;
        }
        // A system that is still emitting is left alone. One that was stopped but still has live
        // particles starts again from time 0 and keeps those particles.
        if (p->playing_ && p->emitting_) return;
        p->playing_ = true;
        p->emitting_ = true;
        p->time_ = 0;
        p->emitDebt_ = 0;
        // With a start delay the burst is left to Step, which fires it once the delay has passed.
        if (p->burstCount > 0 && p->startDelay <= 0) p->Emit(p->burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    forTree(withChildren, [behavior](ParticleSystem* p) {
        p->emitting_ = false;
        // Unpausing lets the remaining particles age and die; a paused system would hold them in
        // place.
        p->paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
            p->particles_.clear();
            p->playing_ = false;
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    forTree(withChildren, [](ParticleSystem* p) {
        if (p->playing_) p->paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    forTree(withChildren, [](ParticleSystem* p) { p->particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem* p) { return p->isEmitting() || !p->particles_.empty(); };
    if (!withChildren) return alive(this);
    std::vector<ParticleSystem*>& all = treeScratch();
    all.clear();
    gameObject()->GetComponentsInChildren(all, true);
    return std::any_of(all.begin(), all.end(), alive);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
    Vector3 dir, pos;
    switch (shape) {
        case ParticleShape::Sphere: {
            dir = Vector3{rand01() * 2 - 1, rand01() * 2 - 1, rand01() * 2 - 1}.normalized();
            // A zero direction would leave the particle at the centre without speed, so it goes up
            // instead.
            if (dir.sqrMagnitude() == 0) dir = Vector3::up();
            pos = dir * (shapeRadius * rand01());
            break;
        }
        case ParticleShape::Cone: {
            // Around the object's +Z, as emitters point their forward axis.
            float a = rand01() * 2 * kPi, r = std::sqrt(rand01());
            // Clamped below 90 degrees, where the tangent has no finite value. The tilt grows with
            // the distance from the axis: at the rim (r = 1) an angle of 45 gives spread 1 and a
            // direction 45 degrees off +Z, while a particle at the centre flies straight ahead.
            float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * kDeg2Rad);
            Vector3 offset{std::cos(a) * r, std::sin(a) * r, 0};
            pos = offset * shapeRadius;
            dir = Vector3{offset.x * spread, offset.y * spread, 1}.normalized();
            break;
        }
        case ParticleShape::Box:
            pos = {(rand01() - 0.5f) * shapeBox.x, (rand01() - 0.5f) * shapeBox.y, (rand01() - 0.5f) * shapeBox.z};
            dir = Vector3::forward();
            break;
    }
    Particle p;
    p.lifetime = std::max(0.01f, between(startLifetime, startLifetimeMax, rand01()));
    p.size = between(startSize, startSizeMax, rand01());
    p.color = startColor;
    Vector3 vel = dir * between(startSpeed, startSpeedMax, rand01());
    // The space is fixed at birth: positions are stored in world or local terms and read back by
    // the same flag, so switching worldSpace with particles alive makes the stored ones jump.
    if (worldSpace) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(vel);
    } else {
        p.position = pos;
        p.velocity = vel;
    }
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (paused_ || dt <= 0) return;
    Vector3 g = Vector3{0, -9.81f, 0} * gravityModifier;
    // Local particles need gravity in the object's axes, so that it still pulls down in the world
    // when the object is turned.
    if (!worldSpace) g = transform()->InverseTransformDirection(g);
    size_t live = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        // Survivors are packed to the front in their old order. Emission comes after this loop,
        // since adding to the vector could move it while p refers into it.
        particles_[live++] = p;
    }
    particles_.resize(live);
    if (!playing_) return;
    float before = time_;
    time_ += dt;
    if (emitting_ && time_ > startDelay) {
        // Fires on the step that crosses the delay. With a delay of 0.5 and steps of 0.2, the
        // third step goes from 0.4 to 0.6 and emits the burst, and the rate below counts only the
        // 0.1 s past the delay.
        if (burstCount > 0 && before <= startDelay && startDelay > 0) Emit(burstCount);
        if (emissionEnabled && rateOverTime > 0) {
            // Fractions of a particle carry over to the next step: at rate 10 and steps of 0.25 s,
            // 2.5 emits 2 and keeps 0.5, then 3.0 emits 3. Births refused by maxParticles are not
            // made up later.
            emitDebt_ += rateOverTime * std::min(dt, time_ - startDelay);
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
    }
    if (time_ >= startDelay + duration) {
        if (loop) {
            // Wraps to just after the delay, which is thus waited out only once: delay 1, duration
            // 5 and time 6.2 give 1.2. The lower limit on duration keeps fmod from dividing by
            // zero.
            time_ = startDelay + std::fmod(time_ - startDelay, std::max(duration, 1e-3f));
            if (burstCount > 0) Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    forTree(withChildren, [t, restart](ParticleSystem* p) {
        if (restart) {
            // Cleared before Play, which would otherwise only resume a paused system or leave an
            // emitting one as it is. Play(false) also keeps off the shared list that this walk may
            // be reading.
            p->particles_.clear();
            p->playing_ = false;
            p->paused_ = false;
            p->Play(false);
        }
        // Small steps keep the path close to the one seen in play: 0.05 s runs as one step of 1/30
        // and one of 1/60.
        for (float left = t; left > 0; left -= 1.0f / 30) p->Step(std::min(left, 1.0f / 30));
        // A simulated system holds still until it is played again.
        p->paused_ = p->playing_;
    });
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform()->TransformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return BoundsOf(transform()->position(), {});
    Bounds b = BoundsOf(WorldPosition(particles_[0]), {});
    float s = 0;
    for (const Particle& p : particles_) {
        b.Encapsulate(WorldPosition(p));
        s = std::max(s, p.size);
    }
    // The box so far goes only through particle centres, so it grows by half the largest size:
    // with sizes 1 and 3, by 1.5 on each side.
    b.extents += Vector3{s, s, s} * 0.5f;
    return b;
}

REGISTER_COMPONENT(ParticleSystem) {
    t.base<Renderer>();
    t.field("duration", &ParticleSystem::duration);
    t.field("loop", &ParticleSystem::loop);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("startDelay", &ParticleSystem::startDelay);
    t.field("startLifetime", &ParticleSystem::startLifetime);
    t.field("startLifetimeMax", &ParticleSystem::startLifetimeMax);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSpeedMax", &ParticleSystem::startSpeedMax);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("startSizeMax", &ParticleSystem::startSizeMax);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("gravityModifier", &ParticleSystem::gravityModifier);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("worldSpace", &ParticleSystem::worldSpace);
    t.field("emissionEnabled", &ParticleSystem::emissionEnabled);
    t.field("rateOverTime", &ParticleSystem::rateOverTime);
    t.field("burstCount", &ParticleSystem::burstCount);
    t.field("shape", &ParticleSystem::shape);
    t.field("shapeRadius", &ParticleSystem::shapeRadius);
    t.field("shapeAngle", &ParticleSystem::shapeAngle);
    t.field("shapeBox", &ParticleSystem::shapeBox);
    t.field("endSizeFactor", &ParticleSystem::endSizeFactor);
    t.field("endAlpha", &ParticleSystem::endAlpha);
    t.field("endColor", &ParticleSystem::endColor);
    // The forms without parameters are registered because a member pointer does not carry the
    // default arguments of Play, Stop and Clear.
    t.op("Play", &ParticleSystem::PlayAll);
    t.op("Stop", &ParticleSystem::StopAll);
    t.op("Clear", &ParticleSystem::ClearAll);
    t.op("Emit", &ParticleSystem::Emit);
}

}  // namespace eng
