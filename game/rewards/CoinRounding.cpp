#include "game/rewards/CoinRounding.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::int64_t CoinRounding::toCents(float amount) {
  if (!std::isfinite(amount)) return 0;
  // Through double: amount * 100 in float would round a second time. Far beyond any balance,
  // amounts are held where whole cents still fit the integer.
  const double cents = std::clamp(static_cast<double>(amount) * 100.0, -1e17, 1e17);
  return static_cast<std::int64_t>(std::llround(cents));
}

float CoinRounding::fromCents(std::int64_t cents) { return static_cast<float>(static_cast<double>(cents) / 100.0); }

float CoinRounding::roundToCents(float amount) { return fromCents(toCents(amount)); }

float CoinRounding::add(float balance, float amount) { return fromCents(toCents(balance) + toCents(amount)); }

bool CoinRounding::atLeast(float balance, float threshold) { return toCents(balance) >= toCents(threshold); }

std::string CoinRounding::format(float amount) {
  const std::int64_t cents = toCents(amount);
  const std::int64_t whole = (cents < 0 ? -cents : cents) / 100;
  const std::int64_t part = (cents < 0 ? -cents : cents) % 100;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(whole),
                static_cast<long long>(part));
  return buf;
}

}  // namespace game
