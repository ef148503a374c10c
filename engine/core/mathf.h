// Scalar helpers in the game's conventions (degrees, float32, half-to-even rounding).
#pragma once

#include "engine/core/math.h"

namespace eng {

struct Mathf {
    static constexpr float PI = kPi;
    static constexpr float Deg2Rad = kDeg2Rad;
    static constexpr float Rad2Deg = kRad2Deg;
    static constexpr float Infinity = __builtin_huge_valf();
    static float Clamp(float v, float min, float max);
    static int Clamp(int v, int min, int max);
    static float Clamp01(float v);
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float v);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime);  // Time::deltaTime
    static float SmoothStep(float from, float to, float t);
    static float PingPong(float t, float length);
    static float Repeat(float t, float length);
    static float DeltaAngle(float current, float target);
    static float RoundToEven(float v);        // half to even, in float32
    static int RoundToInt(float v);            // half to even
    static int FloorToInt(float v);
    static int CeilToInt(float v);
    static float Sign(float v);                // 1 for v >= 0, else -1
    static bool Approximately(float a, float b);
    static float Abs(float v);
    static float Min(float a, float b);
    static float Max(float a, float b);
    static float Sqrt(float v);
    static float Pow(float b, float e);
    static float Sin(float radians);
    static float Cos(float radians);
    static float Atan2(float y, float x);
    static float PerlinNoise(float x, float y);
};

// Vector helpers that carry state or need the clock.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime);
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
Vector3 Slerp(Vector3 a, Vector3 b, float t);
// Signed angle in degrees from `from` to `to` about `axis` (positive clockwise seen from
// the axis tip looking down, in the left-handed frame).
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

}  // namespace eng
