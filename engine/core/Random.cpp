/*
 * Draws repeatable random numbers from a 64-bit state that each draw advances by one
 * multiply-and-add step, returning a scrambled 32-bit word. The ranged draws are built on that
 * word. Apart from entropySeed, the Random functions share one generator with a fixed starting
 * seed, so every draw shifts the ones after it.
 */
#include "engine/core/Random.hpp"

#include <random>

namespace engine {

// PCG32 (O'Neill): small, fast and well distributed.
void Rng::seed64(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to pass through all 2^64 values before it repeats.
  inc_ = (seed << 1u) | 1u;
  nextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  nextU32();
}

std::uint32_t Rng::nextU32() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask matters when rot is 0: a shift by 32 would be undefined, while (32 - 0) & 31 is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw unbiased.
  const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
  // With span 10, limit is 2^32 % 10 = 6, so draws 0 to 5 are redrawn and each remainder is
  // equally likely.
  std::uint32_t r = nextU32();
  while (r < limit) r = nextU32();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + (r % span));
}

float Rng::range(float minInclusive, float maxInclusive) {
  // 24 random bits over 2^24 - 1 steps, so both ends can come out.
  const float unit = static_cast<float>(nextU32() >> 8) / 16777215.0f;
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

namespace {
Rng& globalRng() {
  static Rng rng(0x5eed);
  return rng;
}
}  // namespace

void Random::setSeed(std::uint64_t seed) { globalRng().seed64(seed); }

std::uint64_t Random::entropySeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
}
int Random::range(int minInclusive, int maxExclusive) { return globalRng().range(minInclusive, maxExclusive); }
float Random::range(float minInclusive, float maxInclusive) { return globalRng().range(minInclusive, maxInclusive); }
float Random::value() { return globalRng().range(0.0f, 1.0f); }
std::uint32_t Random::nextU32() { return globalRng().nextU32(); }

}  // namespace engine
