#include "Voices.hpp"

#include "SvFilter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Every voice ends on a short raised-cosine taper, so a voice whose envelope
// has not quite died away still leaves the mix without a step.
double voiceTaper(double t, double length) {
  const double taper = std::min(0.03, length * 0.2);
  const double left = length - t;
  if (left >= taper) {
    return 1.0;
  }
  if (left <= 0.0) {
    return 0.0;
  }
  return 0.5 - 0.5 * std::cos(std::numbers::pi * left / taper);
}

std::size_t firstSample(double start) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, start) * kSampleRate));
}

std::size_t sampleCount(double length) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, length) * kSampleRate));
}

}  // namespace

Curve constant(double value) {
  return [value](double) { return value; };
}

Curve glide(double from, double to, double seconds) {
  return [=](double t) {
    const double u = std::clamp(t / seconds, 0.0, 1.0);
    return from * std::pow(to / from, u);
  };
}

Curve approach(double from, double to, double timeConstant) {
  return [=](double t) { return to + (from - to) * std::exp(-std::max(0.0, t) / timeConstant); };
}

Curve strike(double attack, double decay) {
  return [=](double t) {
    if (t <= 0.0) {
      return 0.0;
    }
    if (t < attack) {
      return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    }
    return std::exp(-(t - attack) / decay);
  };
}

Curve swell(double length, double peakAt) {
  return [=](double t) {
    if (t <= 0.0 || t >= length) {
      return 0.0;
    }
    if (t < peakAt) {
      const double s = std::sin(0.5 * std::numbers::pi * t / peakAt);
      return s * s;
    }
    const double c = std::cos(0.5 * std::numbers::pi * (t - peakAt) / (length - peakAt));
    return c * c;
  };
}

Curve operator*(Curve a, Curve b) {
  return [a = std::move(a), b = std::move(b)](double t) { return a(t) * b(t); };
}

Curve operator*(Curve a, double factor) {
  return [a = std::move(a), factor](double t) { return a(t) * factor; };
}

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void addTone(Clip& clip, double start, double length, const Curve& pitchHz, const Curve& gain,
             const std::vector<Partial>& partials) {
  const std::size_t offset = firstSample(start);
  const std::size_t count = sampleCount(length);
  std::vector<double> phases(partials.size(), 0.0);
  const double nyquistGuard = kSampleRate * 0.45;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double f = pitchHz(t);
    const double envelope = gain(t) * voiceTaper(t, length);
    double value = 0.0;
    for (std::size_t p = 0; p < partials.size(); ++p) {
      const double partialHz = f * partials[p].ratio;
      if (partialHz < nyquistGuard) {
        value += partials[p].amplitude * std::exp(-partials[p].damping * t) * std::sin(phases[p]);
      }
      // The phase integrates the frequency, so glides stay continuous.
      phases[p] = std::fmod(phases[p] + kTwoPi * partialHz / kSampleRate, kTwoPi);
    }
    clip.add(offset + i, envelope * value);
  }
}

void addNoise(Clip& clip, Rng& rng, double start, double length, FilterMode mode, const Curve& cutoffHz, double q,
              const Curve& gain) {
  const std::size_t offset = firstSample(start);
  const std::size_t count = sampleCount(length);
  // Two stages in series: one stage leaves so much of the spectrum that a
  // sweep sounds like plain hiss; two make the band audible as it moves.
  SvFilter first(kSampleRate);
  SvFilter second(kSampleRate);
  auto pick = [mode](const SvFilter::Outputs& out) {
    switch (mode) {
      case FilterMode::Low: return out.low;
      case FilterMode::High: return out.high;
      case FilterMode::Band: break;
    }
    return out.band;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double fc = cutoffHz(t);
    const double value = pick(second.process(pick(first.process(rng.bipolar(), fc, q)), fc, q));
    clip.add(offset + i, value * gain(t) * voiceTaper(t, length));
  }
}

void addMallet(Clip& clip, double start, double pitchHz, double level, double decay) {
  // Mostly harmonic so chords stay sweet, with one inharmonic partial that
  // dies within a few milliseconds and gives the strike its tinkle.
  static const std::vector<Partial> bar = {
      {1.0, 1.0, 0.0},
      {2.0, 0.30, 6.0},
      {3.0, 0.10, 14.0},
      {4.16, 0.07, 40.0},
  };
  // About 60 dB down after seven time constants; no need to ring longer.
  const double length = std::min(7.0 * decay, clip.seconds() - start);
  if (length <= 0.0) {
    return;
  }
  addTone(clip, start, length, constant(pitchHz), strike(0.002, decay) * level, bar);
}

}  // namespace synth
