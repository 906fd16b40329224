#pragma once
// Seedable uniform random numbers. Integer ranges exclude the upper bound, float ranges
// include both bounds. The generator and the mappings are our own, so a seed gives the same
// numbers on every platform.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void setSeed(std::uint64_t seed);
  // A seed from the system's entropy, for runs that were given none.
  static std::uint64_t entropySeed();
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float value();
  static std::uint32_t nextU32();
};

// The same generator as a value, for tools and tests that need their own stream.
class Rng {
 public:
  explicit Rng(std::uint64_t seed = 1) { seed64(seed); }
  void seed64(std::uint64_t seed);
  std::uint32_t nextU32();
  int range(int minInclusive, int maxExclusive);
  float range(float minInclusive, float maxInclusive);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace engine
