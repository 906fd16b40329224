#pragma once

#include <cstdint>

namespace synth {

// A tiny xorshift64* generator. The standard library's distributions are
// implementation-defined, so the noise would change between compilers; this
// one gives the same clips on every machine for the same seed.
class Rng {
 public:
  explicit Rng(std::uint64_t seed);

  std::uint64_t next();
  // Uniform in [-1, 1): white noise.
  double bipolar();
  // Uniform in [lo, hi].
  double range(double lo, double hi);

 private:
  std::uint64_t state;
};

}  // namespace synth
