/*
 * Eases, wraps and rounds scalars, makes repeatable 2D noise, and moves, damps and turns vectors.
 * The angle helpers build on DeltaAngle, which builds on Repeat. SmoothDamp keeps no state of its
 * own: the caller must pass the same velocity variable back each frame, and the short overloads
 * take the step from Time::deltaTime(). The vector RotateTowards treats direction and length apart
 * and turns through Slerp, which uses a quaternion.
 */
#include "engine/core/mathf.h"

#include <climits>

#include "engine/core/time.h"

namespace eng {

// NaN fails both comparisons and passes through unchanged, so clamping does not remove it.
float Mathf::Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
int Mathf::Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
float Mathf::Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The range may run downwards: for a = 10, b = 0 and v = 2.5 the result is -7.5 / -10 = 0.75. An
// empty range gives 0 instead of a division by zero.
float Mathf::InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

// Goes the shorter way round but does not wrap the result: from 350 to 10 at t = 0.5 gives 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    // A negative maxDelta never passes the test above, so the value moves away from the target.
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The target is restated as current + delta so the step follows the shorter way. From 350
    // towards 10 by 15 this gives 365, not 5.
    return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring (the usual closed-form approximation of its exponential decay);
// the velocity is carried by the caller from frame to frame.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps omega finite when the caller passes 0 or a negative time.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // target is moved below, so the real one is kept for the overshoot test.
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance is what limits the speed. With maxSpeed at Infinity the bounds are
    // infinite and nothing is cut.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (out > goal)) {
        out = goal;
        // Leftover velocity would carry the value past the goal on the next frame.
        velocity = 0.0f;
    }
    return out;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, Time::deltaTime());
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t² - 2t³ is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// rounding just outside the range. length must be positive.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3 and t = 4, Repeat over 6 leaves 4 and the result is 3 - 1 = 2, on the way back
    // down.
    return length - std::fabs(t - length);
}

// The result lies above -180 and up to 180. From 350 to 10, -340 wraps to 20; from 10 to 350, 340
// becomes -20. An exact half turn stays +180.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// rintf rounds in the current mode, which is to nearest with ties to even; the argument is
// already a float, so no wider intermediate can move a tie.
float Mathf::RoundToEven(float v) { return std::rint(v); }

namespace {
// Casting a float outside the int range is undefined, so such values saturate and NaN becomes 0.
// The upper test uses 2147483648 with >= because INT_MAX has no exact float; the lower bound has
// one and may be cast.
int toInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return INT_MAX;
    if (v < -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}
}  // namespace

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Mathf::RoundToInt(float v) { return toInt(RoundToEven(v)); }
int Mathf::FloorToInt(float v) { return toInt(std::floor(v)); }
int Mathf::CeilToInt(float v) { return toInt(std::ceil(v)); }
float Mathf::Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000. The tiny second term keeps
    // it above zero, so that 0 equals 0 under the strict <.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), 1.401298e-45f * 8.0f);
}

float Mathf::Abs(float v) { return std::fabs(v); }
float Mathf::Min(float a, float b) { return a < b ? a : b; }
float Mathf::Max(float a, float b) { return a > b ? a : b; }
float Mathf::Sqrt(float v) { return std::sqrt(v); }
float Mathf::Pow(float b, float e) { return std::pow(b, e); }
float Mathf::Sin(float radians) { return std::sin(radians); }
float Mathf::Cos(float radians) { return std::cos(radians); }
float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }

namespace {

// Gradient noise on a lattice; the permutation comes from a fixed shuffle, so the same
// coordinates give the same value on every run.
struct NoiseTable {
    // The 256 entries are stored twice so that nested lookups need no mask: the largest index is
    // 255 + 255 + 1 = 511.
    uint8_t p[512];
    NoiseTable() {
        uint8_t base[256];
        for (int i = 0; i < 256; ++i) base[i] = static_cast<uint8_t>(i);
        // The seed must not be zero, or the shifts would yield zero for ever. Changing it changes
        // all the noise.
        uint32_t x = 0x2545F491u;
        for (int i = 255; i > 0; --i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            // j may equal i, so an entry can stay in place; each swap settles base[i] for good.
            int j = static_cast<int>(x % static_cast<uint32_t>(i + 1));
            std::swap(base[i], base[j]);
        }
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};

// The slope and curvature are zero at 0 and 1, so neighbouring cells join without a visible
// crease.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The low three bits pick one of eight directions, and the result is its dot product with the
// offset from the corner.
float grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    static const NoiseTable table;
    const uint8_t* p = table.p;
    float fx = std::floor(x), fy = std::floor(y);
    // The mask wraps negative cells too, -1 becoming 255, so the pattern repeats every 256 units.
    int xi = static_cast<int>(static_cast<int64_t>(fx) & 255), yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
    x -= fx;
    y -= fy;
    float u = fade(x), v = fade(y);
    // Hashes the cell's four corners; the second letter stands for the step in y. At whole
    // coordinates the offset and both fades are 0, so the final value is 0.5.
    int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    float n = LerpUnclamped(LerpUnclamped(grad(aa, x, y), grad(ba, x - 1, y), u),
                            LerpUnclamped(grad(ab, x, y - 1), grad(bb, x - 1, y - 1), u), v);
    // n lies in about [-1, 1]; the game reads noise as 0..1.
    return Clamp01(0.5f + 0.5f * n);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    // The zero test also protects the division below when the step is negative, which moves away
    // from the target.
    if (sq == 0.0f || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 goal = target;
    // Cuts the length rather than each axis, so the direction of travel is kept.
    change = Vector3::ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 out = target + (change + temp) * decay;
    // Positive when the result lies beyond the goal as seen from the start; it then stops there.
    if (Vector3::Dot(goal - current, out - goal) > 0) {
        out = goal;
        velocity = Vector3::zero();
    }
    return out;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, Time::deltaTime());
}

Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float lc = current.magnitude(), lt = target.magnitude();
    // A vector of almost no length has no direction to turn, so the move is a straight line.
    if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dc = current / lc, dt = target / lt;
    float angle = std::acos(Mathf::Clamp(Vector3::Dot(dc, dt), -1.0f, 1.0f));
    float length = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
    if (angle < 1e-6f) return dt * length;
    // The share of the remaining angle allowed in this step. Slerp clamps it, so a negative
    // maxRadiansDelta does not turn the vector away.
    float turn = Mathf::Min(angle, maxRadiansDelta) / angle;
    return Slerp(dc, dt, turn).normalized() * length;
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float la = a.magnitude(), lb = b.magnitude();
    float length = la + (lb - la) * t;
    if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
    Vector3 da = a / la, db = b / lb;
    float d = Mathf::Clamp(Vector3::Dot(da, db), -1.0f, 1.0f);
    float angle = std::acos(d);
    // Nearly parallel vectors give no reliable axis, and a straight blend is practically the same.
    if (angle < 1e-5f) return Vector3::Lerp(a, b, t);
    Vector3 axis = Vector3::Cross(da, db);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite directions: turn through any perpendicular.
        axis = Vector3::Cross(da, std::fabs(da.y) < 0.99f ? Vector3::up() : Vector3::right());
    }
    // da turns by part of the angle and then takes the blended length, so the length changes
    // evenly with t. AngleAxis wants degrees and normalizes the axis itself.
    return Quaternion::AngleAxis(angle * t * kRad2Deg, axis) * da * length;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Vector3::Angle(from, to);
    // The cross product's side of the axis sets the sign: forward to right about up gives +90.
    // When it is perpendicular to the axis, or zero, the angle stays positive.
    return Vector3::Dot(axis, Vector3::Cross(from, to)) < 0 ? -angle : angle;
}

}  // namespace eng
