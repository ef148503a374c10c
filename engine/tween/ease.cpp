/*
 * Turns a share of time into a share of change, and converts curve and loop names to and from
 * their enum values. EaseValue pins both ends, then builds nearly every curve from its "in" form,
 * which out and inOut mirror. The name tables are indexed by enum value, so they must keep the
 * order of the enums in the header.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace eng {

namespace {

constexpr float kBack = 1.70158f;

// Four parabolas that each touch 1 where they meet the next. Since n is d squared, the first
// reaches n * (1 / d)^2 = 1 at t = 1 / d. The second bottoms out at 0.75, and at t = 2 / d it is
// back at 0.25 + 0.75 = 1.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-out form of a curve given by its "in" half.
template <class F>
float inOut(float t, F in) {
    // Both halves use the "in" curve at double speed and half height. With a square, t = 0.25
    // gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875. They join at 0.5 only if
    // in(1) is 1.
    return t < 0.5f ? in(2 * t) * 0.5f : 1 - in(2 - 2 * t) * 0.5f;
}

float inPow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// EaseName indexes this table by enum value and ParseEase casts the index back, so a new curve
// needs its name at the same place as in the enum.
constexpr std::string_view kEaseNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

constexpr std::string_view kLoopNames[3] = {"Restart", "Yoyo", "Incremental"};

}  // namespace

float EaseValue(Ease ease, float t) {
    // The exact ends matter because some formulas miss them: expo at 0 would give 2^-10, not 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto sine = [](float x) { return 1 - std::cos(x * kPi * 0.5f); };
    auto expo = [](float x) { return std::pow(2.0f, 10 * x - 10); };
    auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
    // Negative until x passes kBack / (kBack + 1), about 0.63, with a dip of about 0.1 below the
    // start.
    auto back = [](float x) { return x * x * ((kBack + 1) * x - kBack); };
    auto backInOut = [](float x) {
        const float k = kBack * 1.525f;
        return x * x * ((k + 1) * x - k);
    };
    // The phase makes the sine -1 at x = 1, so the curve ends on exactly one swing's peak;
    // elasticInOut shifts its phase to suit its longer period.
    auto elastic = [](float x) { return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3)); };
    auto elasticInOut = [](float x) {
        return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 11.125f) * (2 * kPi / 4.5f));
    };
    // The bounce is defined by its "out" form, so here the "in" form is the derived one.
    auto bounce = [](float x) { return 1 - outBounce(1 - x); };
    auto pw = [](int n) { return [n](float x) { return inPow(x, n); }; };
    // Every "out" curve is its "in" curve turned half a turn: out(t) = 1 - in(1 - t).
    auto out = [t](auto in) { return 1 - in(1 - t); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return sine(t);
        case Ease::OutSine: return out(sine);
        case Ease::InOutSine: return inOut(t, sine);
        case Ease::InQuad: return pw(2)(t);
        case Ease::OutQuad: return out(pw(2));
        case Ease::InOutQuad: return inOut(t, pw(2));
        case Ease::InCubic: return pw(3)(t);
        case Ease::OutCubic: return out(pw(3));
        case Ease::InOutCubic: return inOut(t, pw(3));
        case Ease::InQuart: return pw(4)(t);
        case Ease::OutQuart: return out(pw(4));
        case Ease::InOutQuart: return inOut(t, pw(4));
        case Ease::InQuint: return pw(5)(t);
        case Ease::OutQuint: return out(pw(5));
        case Ease::InOutQuint: return inOut(t, pw(5));
        case Ease::InExpo: return expo(t);
        case Ease::OutExpo: return out(expo);
        case Ease::InOutExpo: return inOut(t, expo);
        case Ease::InCirc: return circ(t);
        case Ease::OutCirc: return out(circ);
        case Ease::InOutCirc: return inOut(t, circ);
        case Ease::InBack: return back(t);
        case Ease::OutBack: return out(back);
        case Ease::InOutBack: return inOut(t, backInOut);
        case Ease::InElastic: return elastic(t);
        case Ease::OutElastic: return out(elastic);
        case Ease::InOutElastic: return inOut(t, elasticInOut);
        case Ease::InBounce: return bounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return inOut(t, bounce);
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kEaseNames[i] : "Linear";
}

// The match is exact, including case, and `out` is left alone when no name fits.
bool ParseEase(std::string_view name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i)
        if (kEaseNames[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

std::string_view LoopTypeName(LoopType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < 3 ? kLoopNames[i] : "Restart";
}

bool ParseLoopType(std::string_view name, LoopType& out) {
    for (int i = 0; i < 3; ++i)
        if (kLoopNames[i] == name) {
            out = static_cast<LoopType>(i);
            return true;
        }
    return false;
}

}  // namespace eng
