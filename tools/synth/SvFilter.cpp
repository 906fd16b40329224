/*
 * Filters one sample per call through two coupled integrators; their states ic1 and ic2 persist,
 * so each signal needs its own instance, fed in order.
 */
#include "SvFilter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

SvFilter::SvFilter(double rate) : sampleRate(rate) {}

SvFilter::Outputs SvFilter::process(double input, double cutoffHz, double q) {
  // tan() blows up at Nyquist; keep the cutoff safely below it.
  const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
  const double k = 1.0 / std::max(q, 0.1);
  const double g = std::tan(std::numbers::pi * fc / sampleRate);
  // Solves the feedback loop in closed form, so v1 and v2 need no one-sample delay.
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;

  const double v3 = input - ic2;
  const double v1 = a1 * ic1 + a2 * v3;
  const double v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2.0 * v1 - ic1;
  ic2 = 2.0 * v2 - ic2;

  return Outputs{v2, k * v1, input - k * v1 - v2};
}

}  // namespace synth
