#pragma once

#include "Clip.hpp"
#include "Rng.hpp"

#include <functional>
#include <vector>

namespace synth {

// The instruments every clip is built from. A voice adds itself into a clip
// from a start time; its parameters are curves over the voice's own time in
// seconds, so a pitch can glide and a cutoff can sweep while it sounds.
using Curve = std::function<double(double)>;

Curve constant(double value);
// Exponential glide from one value to another over the given time, then holds.
Curve glide(double from, double to, double seconds);
// Moves from one value toward another and settles (time constant in seconds).
Curve approach(double from, double to, double timeConstant);
// A struck envelope: a raised-cosine attack to 1, then an exponential decay.
Curve strike(double attack, double decay);
// A swell: rises smoothly to 1 at peakAt and falls smoothly to 0 at length.
Curve swell(double length, double peakAt);
Curve operator*(Curve a, Curve b);
Curve operator*(Curve a, double factor);

// One sine component of a tone, at ratio times the pitch. Damping (1/s) makes
// it fade faster than the tone's gain, as the high partials of a struck bar do.
struct Partial {
  double ratio;
  double amplitude;
  double damping;
};

double midiToHz(int note);

// A pitched tone: a sum of sine partials that start at phase 0. Partials that
// would fold over Nyquist are left out.
void addTone(Clip& clip, double start, double length, const Curve& pitchHz, const Curve& gain,
             const std::vector<Partial>& partials);

enum class FilterMode { Low, Band, High };

// White noise through a moving two-stage state-variable filter.
void addNoise(Clip& clip, Rng& rng, double start, double length, FilterMode mode, const Curve& cutoffHz, double q,
              const Curve& gain);

// A small struck metal bar, the toy-glockenspiel voice of the chimes and
// fanfare. It rings until it has died away or the clip ends.
void addMallet(Clip& clip, double start, double pitchHz, double level, double decay);

}  // namespace synth
