#include "Rng.hpp"

namespace synth {

Rng::Rng(std::uint64_t seed)
    // xorshift never leaves the all-zero state, so a zero seed is remapped.
    : state(seed != 0 ? seed : 0x9E3779B97F4A7C15ULL) {}

std::uint64_t Rng::next() {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545F4914F6CDD1DULL;
}

double Rng::bipolar() {
  // The top 53 bits fill a double's mantissa exactly.
  const double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
  return unit * 2.0 - 1.0;
}

double Rng::range(double lo, double hi) {
  const double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740991.0);
  return lo + (hi - lo) * unit;
}

}  // namespace synth
