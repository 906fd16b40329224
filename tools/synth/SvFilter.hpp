#pragma once

namespace synth {

// A state-variable filter in its trapezoidal ("zero-delay feedback") form.
// Unlike a textbook biquad it stays stable and quiet when the cutoff moves on
// every sample, which every whoosh and swish here does.
class SvFilter {
 public:
  struct Outputs {
    double low;
    double band;  // normalised so that the peak gain is 1 at any Q
    double high;
  };

  explicit SvFilter(double sampleRate);

  Outputs process(double input, double cutoffHz, double q);

 private:
  double sampleRate;
  double ic1 = 0.0;
  double ic2 = 0.0;
};

}  // namespace synth
