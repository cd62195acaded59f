/*
 * Maps progress to eased progress through a table of plain functions, one for each named ease.
 * EaseValue clamps its input, answers both ends itself and calls the curve at the enum's index for
 * what lies between, so a curve's own rounding at 0 or 1 never shows. A second table pairs names
 * with enum values, and ParseEase searches it linearly with an exact, case-sensitive match.
 * Nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
// InBack with kBack dips to about -0.1 near t = 0.42. InOutBack halves each side's height, so it
// needs this larger constant to overshoot by about the same 0.1.
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }
float InOutCubic(float t) { return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f; }
float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    const float u = 2.0f * t;
    if (t < 0.5f) return (u * u * ((kBackInOut + 1.0f) * u - kBackInOut)) / 2.0f;
    const float v = u - 2.0f;
    return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
}
float InElastic(float t) {
    // The formula misses the ends slightly: at t = 0 it gives about -0.0005, hence the early
    // return. OutElastic is off by as much at t = 1.
    if (t <= 0.0f || t >= 1.0f) return t;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
    // Both halves meet at t = 0.5: s is sin(-90 degrees) = -1 there, so each branch gives 0.5.
    if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f;
    return (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Four parabolas of one steepness, each touching 1 where it meets the next. With n = d * d,
    // the second arc starts 0.5 / d from its centre, which gives 0.25 + 0.75 = 1. Changing one
    // offset without its partner makes the curve jump.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

using Curve = float (*)(float);
// Indexed by the enum value, so the order must match Ease. An entry left out at the end would be a
// null function pointer.
constexpr std::array<Curve, static_cast<std::size_t>(Ease::Count)> kCurves{
    Linear,   InQuad,   OutQuad,   InOutQuad,   InCubic,   OutCubic,   InOutCubic,
    InSine,   OutSine,  InOutSine, InBack,      OutBack,   InOutBack,  InElastic,
    OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce,
};

constexpr std::array<EaseName, static_cast<std::size_t>(Ease::Count)> kNames{{
    {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

float EaseValue(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const auto i = static_cast<std::size_t>(ease);
    // Ease::Count or a stray number cast to Ease ends up here and behaves as linear.
    if (i >= kCurves.size()) return t;
    // Exact ends whatever rounding a curve has: a finished tween lands on its target.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return kCurves[i](t);
}

std::span<const EaseName> EaseNames() { return kNames; }

bool ParseEase(std::string_view name, Ease& out) {
    for (const auto& n : kNames) {
        if (n.name == name) {
            out = n.value;
            return true;
        }
    }
    return false;
}

}  // namespace Engine
