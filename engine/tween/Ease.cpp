/*
 * Maps elapsed time to eased progress with one closed-form expression per curve and keeps no state
 * between calls. `evaluateEase` rejects empty durations and clamps the time first, so the cases
 * and the bounce helpers can divide by `d` and count on `t` within 0 to `d`. Its parameters are
 * copies that the cases rescale as they go. A new curve needs a case there and another in
 * `easeName`.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float pi = 3.14159265358979323846f;
constexpr float twoPi = 2.0f * pi;
constexpr float halfPi = 0.5f * pi;

float outBounce(float t, float d) {
  t /= d;
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// The out curve mirrored in both time and value, so the small bounces come first.
float inBounce(float t, float d) { return 1.0f - outBounce(d - t, d); }

// The phase shift of the elastic curves for a unit change: an amplitude that cannot reach
// the change is raised to it, which puts the first zero crossing a quarter period in.
float elasticShift(float& a, float p) {
  // `a` is a reference, so the caller's amplitude is raised too. This also keeps 1/a within the
  // domain of asin. At a = 1 both branches agree on a quarter period; a = 2 gives a twelfth.
  if (a < 1.0f) {
    a = 1.0f;
    return p / 4.0f;
  }
  return p / twoPi * std::asin(1.0f / a);
}

}  // namespace

float evaluateEase(Ease ease, float t, float d, float a, float p) {
  if (d <= 0.0f) return 1.0f;
  // Late or early times land exactly on 0 or `d`, which the equality tests below depend on.
  t = std::clamp(t, 0.0f, d);
  switch (ease) {
    case Ease::Linear: return t / d;

    case Ease::InSine: return -std::cos(t / d * halfPi) + 1.0f;
    case Ease::OutSine: return std::sin(t / d * halfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(pi * t / d) - 1.0f);

    case Ease::InQuad: t /= d; return t * t;
    case Ease::OutQuad: t /= d; return -t * (t - 2.0f);
    case Ease::InOutQuad:
      // The in-out curves rescale time to 0 to 2, one unit for each half. At three quarters, t
      // becomes 1.5, then 0.5 after the subtraction, and the result is 0.875.
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * t * t;
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);

    case Ease::InCubic: t /= d; return t * t * t;
    case Ease::OutCubic: t = t / d - 1.0f; return t * t * t + 1.0f;
    case Ease::InOutCubic:
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * t * t * t;
      // Subtracting 2 makes t run from -1 to 0, so the cubic term vanishes at the end and the
      // result is exactly 1.
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);

    case Ease::InQuart: t /= d; return t * t * t * t;
    case Ease::OutQuart: t = t / d - 1.0f; return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);

    // The power is still about 0.001 at time 0, so the start is pinned to 0; the other exponential
    // curves pin their ends for the same reason.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t / d - 1.0f));
    case Ease::OutExpo: return t == d ? 1.0f : -std::pow(2.0f, -10.0f * t / d) + 1.0f;
    case Ease::InOutExpo:
      if (t == 0.0f) return 0.0f;
      if (t == d) return 1.0f;
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
      t -= 1.0f;
      return 0.5f * (-std::pow(2.0f, -10.0f * t) + 2.0f);

    case Ease::InBack: {
      const float s = a > 0.0f ? a : defaultBackOvershoot;
      t /= d;
      return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::OutBack: {
      const float s = a > 0.0f ? a : defaultBackOvershoot;
      t = t / d - 1.0f;
      return t * t * ((s + 1.0f) * t + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would halve the overshoot too. The factor makes
      // up for it: the default becomes about 2.59, whose dip of 0.2 is halved to the usual 0.1.
      const float s = (a > 0.0f ? a : defaultBackOvershoot) * 1.525f;
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }

    case Ease::InElastic: {
      if (t == 0.0f) return 0.0f;
      t /= d;
      if (t == 1.0f) return 1.0f;
      if (p <= 0.0f) p = d * 0.3f;
      const float s = elasticShift(a, p);
      t -= 1.0f;
      // `t * d` turns the normalized time back into the units of `p` and `s`. The shift makes the
      // sine -1/a at t = 0, so the curve arrives at 1 whatever the amplitude.
      return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * twoPi / p));
    }
    case Ease::OutElastic: {
      if (t == 0.0f) return 0.0f;
      t /= d;
      if (t == 1.0f) return 1.0f;
      if (p <= 0.0f) p = d * 0.3f;
      const float s = elasticShift(a, p);
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * twoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t == 0.0f) return 0.0f;
      t /= d * 0.5f;
      if (t == 2.0f) return 1.0f;
      if (p <= 0.0f) p = d * (0.3f * 1.5f);
      const float s = elasticShift(a, p);
      t -= 1.0f;
      // The two halves meet at t = 0, where both expressions give 0.5.
      if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * twoPi / p));
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * twoPi / p) * 0.5f + 1.0f;
    }

    case Ease::InBounce: return inBounce(t, d);
    case Ease::OutBounce: return outBounce(t, d);
    case Ease::InOutBounce:
      // Each half plays a whole bounce at double speed and half height; three quarters through
      // gives 0.765625 * 0.5 + 0.5, about 0.883.
      if (t < d * 0.5f) return inBounce(t * 2.0f, d) * 0.5f;
      return outBounce(t * 2.0f - d, d) * 0.5f + 0.5f;
  }
  // Reached only by a value that is no enumerator, which then eases linearly.
  return t / d;
}

// The views point at string literals, so they stay valid for the whole program.
std::string_view easeName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
  }
  return "?";
}

}  // namespace engine
