// The easing curves against Robert Penner's textbook definitions, written out again here
// in their original (time, begin, change, duration) form and in double precision.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Ease.hpp"

namespace {

using engine::Ease;

constexpr double pi = 3.14159265358979323846;

namespace penner {

// In these formulas t is elapsed time and d the whole duration in the same unit, b the starting
// value and c the total change, so the result runs from b to b + c. Nothing guards against d being
// 0.
double linear(double t, double b, double c, double d) { return c * t / d + b; }
double inSine(double t, double b, double c, double d) { return -c * std::cos(t / d * (pi / 2)) + c + b; }
double outSine(double t, double b, double c, double d) { return c * std::sin(t / d * (pi / 2)) + b; }
double inOutSine(double t, double b, double c, double d) { return -c / 2 * (std::cos(pi * t / d) - 1) + b; }
double inQuad(double t, double b, double c, double d) {
  t /= d;
  return c * t * t + b;
}
double outQuad(double t, double b, double c, double d) {
  t /= d;
  return -c * t * (t - 2) + b;
}
double inOutQuad(double t, double b, double c, double d) {
  // Dividing by half the duration puts t on a 0 to 2 scale, so below 1 means the first half. With
  // t = 0.25, d = 1 and c = 1, t becomes 0.5 and the result is 0.125.
  if ((t /= d / 2) < 1) return c / 2 * t * t + b;
  --t;
  return -c / 2 * (t * (t - 2) - 1) + b;
}
double inCubic(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t + b;
}
double outCubic(double t, double b, double c, double d) {
  // Shifting t to the range -1 to 0 makes the cube climb from -1 to 0; adding 1 then gives a curve
  // that slows towards its end.
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
double inOutCubic(double t, double b, double c, double d) {
  if ((t /= d / 2) < 1) return c / 2 * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}
double inQuart(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t * t + b;
}
double outQuart(double t, double b, double c, double d) {
  t = t / d - 1;
  // A fourth power is positive on both sides of zero, unlike the cube, so the sign is flipped to
  // keep the curve rising.
  return -c * (t * t * t * t - 1) + b;
}
double inOutQuart(double t, double b, double c, double d) {
  if ((t /= d / 2) < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}
// The power alone gives 2^-10, about 0.001, at t = 0, so the start has to be returned separately.
// The end needs no such case because 2^0 is exactly 1.
double inExpo(double t, double b, double c, double d) { return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b; }
double outExpo(double t, double b, double c, double d) {
  return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
}
double inOutExpo(double t, double b, double c, double d) {
  if (t == 0) return b;
  // Both end checks must come before the next line, which rescales t and would make a comparison
  // with d meaningless.
  if (t == d) return b + c;
  if ((t /= d / 2) < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
  --t;
  return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
}
double inBack(double t, double b, double c, double d, double s) {
  // The bracket is negative until t passes s / (s + 1), so the curve first moves backwards; with s
  // = 1.70158 that lasts until about 0.63 of the duration.
  t /= d;
  return c * t * t * ((s + 1) * t - s) + b;
}
double outBack(double t, double b, double c, double d, double s) {
  t = t / d - 1;
  return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double inOutBack(double t, double b, double c, double d, double s) {
  // Each half covers only half the change, so s is enlarged to keep the overshoot near 10% of the
  // whole change: 1.70158 becomes about 2.595.
  s *= 1.525;
  if ((t /= d / 2) < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
  t -= 2;
  return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
double inElastic(double t, double b, double c, double d, double a, double p) {
  if (t == 0) return b;
  // From here on t is a fraction of the duration, which is why the sine below multiplies it by d
  // again: p and s are in the unit of d.
  if ((t /= d) == 1) return b + c;
  if (p == 0) p = d * .3;
  double s;
  // An amplitude smaller than the change would push asin outside its domain, and 0 would divide by
  // zero. Raising it to c gives asin(1), a quarter period, hence s = p / 4.
  if (a < std::abs(c)) {
    a = c;
    s = p / 4;
  } else {
    s = p / (2 * pi) * std::asin(c / a);
  }
  t -= 1;
  return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * pi) / p)) + b;
}
double outElastic(double t, double b, double c, double d, double a, double p) {
  if (t == 0) return b;
  if ((t /= d) == 1) return b + c;
  if (p == 0) p = d * .3;
  double s;
  if (a < std::abs(c)) {
    a = c;
    s = p / 4;
  } else {
    // The phase shift makes the sine term cancel c at t = 0, so the curve starts at b. With a = 2,
    // c = 1 and p = 0.3, asin(0.5) is pi / 6 and s is 0.025.
    s = p / (2 * pi) * std::asin(c / a);
  }
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * pi) / p) + c + b;
}
double inOutElastic(double t, double b, double c, double d, double a, double p) {
  if (t == 0) return b;
  if ((t /= d / 2) == 2) return b + c;
  if (p == 0) p = d * (.3 * 1.5);
  double s;
  if (a < std::abs(c)) {
    a = c;
    s = p / 4;
  } else {
    s = p / (2 * pi) * std::asin(c / a);
  }
  // Here t counts half durations, so t * d advances twice as fast as elapsed time, and one
  // oscillation takes p / 2 of it.
  if (t < 1) {
    t -= 1;
    return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * pi) / p)) + b;
  }
  t -= 1;
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * pi) / p) * .5 + c + b;
}
double outBounce(double t, double b, double c, double d) {
  // Four parabolas of equal steepness make up the bounce. This one reaches the full change at 1 /
  // 2.75 of the duration, and the later ones dip less each time, to 0.75, 0.9375 and 0.984375 of
  // it.
  if ((t /= d) < (1 / 2.75)) return c * (7.5625 * t * t) + b;
  if (t < (2 / 2.75)) {
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + .75) + b;
  }
  if (t < (2.5 / 2.75)) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + .9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + .984375) + b;
}
// The out curve played backwards in time and subtracted from the full change. It is evaluated from
// 0, so b is added just once.
double inBounce(double t, double b, double c, double d) { return c - outBounce(d - t, 0, c, d) + b; }
double inOutBounce(double t, double b, double c, double d) {
  if (t < d / 2) return inBounce(t * 2, 0, c, d) * .5 + b;
  return outBounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
}

}  // namespace penner

// A curve with a unit change from 0, as the library evaluates it.
using Unit = std::function<double(double t, double d)>;

// One row pairs the arguments given to the library with a reference that has its own parameters
// built in, so a change to amplitude or period must be made on both sides.
struct Curve {
  Ease ease;
  // For the back curves this carries the overshoot s, and 0 is paired with a reference using
  // 1.70158.
  float amplitude;
  float period;
  Unit reference;
};

std::vector<Curve> curves() {
  using namespace penner;
  auto plain = [](double (*f)(double, double, double, double)) {
    // Captures f by value because the returned function outlives this call's parameter.
    return [f](double t, double d) { return f(t, 0, 1, d); };
  };
  return {
      {Ease::Linear, 0, 0, plain(linear)},
      {Ease::InSine, 0, 0, plain(inSine)},
      {Ease::OutSine, 0, 0, plain(outSine)},
      {Ease::InOutSine, 0, 0, plain(inOutSine)},
      {Ease::InQuad, 0, 0, plain(inQuad)},
      {Ease::OutQuad, 0, 0, plain(outQuad)},
      {Ease::InOutQuad, 0, 0, plain(inOutQuad)},
      {Ease::InCubic, 0, 0, plain(inCubic)},
      {Ease::OutCubic, 0, 0, plain(outCubic)},
      {Ease::InOutCubic, 0, 0, plain(inOutCubic)},
      {Ease::InQuart, 0, 0, plain(inQuart)},
      {Ease::OutQuart, 0, 0, plain(outQuart)},
      {Ease::InOutQuart, 0, 0, plain(inOutQuart)},
      {Ease::InExpo, 0, 0, plain(inExpo)},
      {Ease::OutExpo, 0, 0, plain(outExpo)},
      {Ease::InOutExpo, 0, 0, plain(inOutExpo)},
      {Ease::InBack, 0, 0, [](double t, double d) { return inBack(t, 0, 1, d, 1.70158); }},
      {Ease::OutBack, 0, 0, [](double t, double d) { return outBack(t, 0, 1, d, 1.70158); }},
      {Ease::InOutBack, 0, 0, [](double t, double d) { return inOutBack(t, 0, 1, d, 1.70158); }},
      {Ease::OutBack, 3.0f, 0, [](double t, double d) { return outBack(t, 0, 1, d, 3.0); }},
      {Ease::InElastic, 1, 0, [](double t, double d) { return inElastic(t, 0, 1, d, 1, 0); }},
      {Ease::OutElastic, 1, 0, [](double t, double d) { return outElastic(t, 0, 1, d, 1, 0); }},
      {Ease::InOutElastic, 1, 0, [](double t, double d) { return inOutElastic(t, 0, 1, d, 1, 0); }},
      // The periods and amplitude the game uses, in seconds whatever the duration.
      {Ease::OutElastic, 1, 0.25f, [](double t, double d) { return outElastic(t, 0, 1, d, 1, 0.25); }},
      {Ease::OutElastic, 1, 0.5f, [](double t, double d) { return outElastic(t, 0, 1, d, 1, 0.5); }},
      {Ease::OutElastic, 1, 0.65f, [](double t, double d) { return outElastic(t, 0, 1, d, 1, 0.65); }},
      {Ease::OutElastic, 1, 0.75f, [](double t, double d) { return outElastic(t, 0, 1, d, 1, 0.75); }},
      // Amplitude below the change acts as the change; above it shifts the phase.
      {Ease::OutElastic, 0.5f, 0.3f, [](double t, double d) { return outElastic(t, 0, 1, d, 0.5, 0.3); }},
      {Ease::OutElastic, 2.0f, 0.3f, [](double t, double d) { return outElastic(t, 0, 1, d, 2.0, 0.3); }},
      {Ease::InElastic, 1.5f, 0.2f, [](double t, double d) { return inElastic(t, 0, 1, d, 1.5, 0.2); }},
      {Ease::InOutElastic, 1, 0.3f, [](double t, double d) { return inOutElastic(t, 0, 1, d, 1, 0.3); }},
      {Ease::InBounce, 0, 0, plain(inBounce)},
      {Ease::OutBounce, 0, 0, plain(outBounce)},
      {Ease::InOutBounce, 0, 0, plain(inOutBounce)},
  };
}

TEST(EaseTest, MatchesTheTextbookCurvesAtChosenPoints) {
  // Durations the game uses: a painter bounce, a pop-in, the house turn, the ribbon, a swing.
  const double durations[] = {0.4, 0.5, 0.65, 0.75, 2.6};
  // The points include both exact ends, the midpoint where the in-out curves switch formula, and
  // at least one point in each of the four bounce arcs.
  const double fractions[] = {0.0, 0.05, 0.1, 0.2, 0.25, 0.3, 1.0 / 3.0, 0.4, 0.5, 0.6, 0.7, 0.75, 0.8, 0.9, 0.95, 1.0};
  for (const Curve& c : curves()) {
    for (double d : durations) {
      for (double f : fractions) {
        // A fraction of 1.0 gives exactly d, so the references take their equality branches for
        // the end value.
        const double t = f * d;
        const double expected = c.reference(t, d);
        const double actual =
            engine::evaluateEase(c.ease, static_cast<float>(t), static_cast<float>(d), c.amplitude, c.period);
        EXPECT_NEAR(actual, expected, 2e-5)
            << engine::easeName(c.ease) << " a=" << c.amplitude << " p=" << c.period << " d=" << d << " t=" << t;
      }
    }
  }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutsideTheDuration) {
  for (const Curve& c : curves()) {
    EXPECT_NEAR(engine::evaluateEase(c.ease, 0.0f, 0.4f, c.amplitude, c.period), 0.0, 1e-6) << engine::easeName(c.ease);
    EXPECT_NEAR(engine::evaluateEase(c.ease, 0.4f, 0.4f, c.amplitude, c.period), 1.0, 1e-6) << engine::easeName(c.ease);
    // Without clamping, the linear curve would give -2.5 here and 22.5 at 9 seconds.
    EXPECT_NEAR(engine::evaluateEase(c.ease, -1.0f, 0.4f, c.amplitude, c.period), 0.0, 1e-6)
        << engine::easeName(c.ease);
    EXPECT_NEAR(engine::evaluateEase(c.ease, 9.0f, 0.4f, c.amplitude, c.period), 1.0, 1e-6) << engine::easeName(c.ease);
    // A tween of no duration is at its end at once.
    EXPECT_EQ(engine::evaluateEase(c.ease, 0.0f, 0.0f, c.amplitude, c.period), 1.0f) << engine::easeName(c.ease);
  }
}

TEST(EaseTest, ElasticPeriodIsInSecondsNotAFractionOfTheDuration) {
  // Out-elastic with period 0.25 s crosses its end value every half period after the first
  // quarter period, whatever the duration: at 0.0625 s, 0.1875 s, 0.3125 s.
  for (float d : {0.4f, 0.75f}) {
    // The phase shift is 0.25 / 4 = 0.0625 s, so the sine is zero there and every 0.125 s after.
    // The duration alters only the decay factor multiplying that zero, and all three moments fit
    // inside the shorter 0.4 s.
    for (float crossing : {0.0625f, 0.1875f, 0.3125f}) {
      EXPECT_NEAR(engine::evaluateEase(Ease::OutElastic, crossing, d, 1.0f, 0.25f), 1.0, 1e-5) << "d=" << d;
    }
  }
  // Known values: out-quad at half time is 3/4, out-bounce at half time is 0.765625.
  EXPECT_FLOAT_EQ(engine::evaluateEase(Ease::OutQuad, 0.5f, 1.0f), 0.75f);
  // Half time falls in the second arc: 0.5 - 1.5 / 2.75 is about -0.04545, whose square times
  // 7.5625 is 0.015625, added to 0.75.
  EXPECT_FLOAT_EQ(engine::evaluateEase(Ease::OutBounce, 0.5f, 1.0f), 0.765625f);
}

}  // namespace
