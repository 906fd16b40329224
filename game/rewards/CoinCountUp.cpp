#include "game/rewards/CoinCountUp.hpp"

#include <algorithm>
#include <cmath>

#include "game/rewards/CoinRounding.hpp"

namespace game {

void CoinCountUp::follow(float balance, float dt) {
  const std::int64_t target = CoinRounding::toCents(balance);
  if (!started_ || target < shown_) {
    started_ = true;
    counting_ = false;
    shown_ = to_ = target;
    return;
  }
  if (target != to_) {
    // A new amount (also one added while a count runs): count on from what is shown.
    from_ = shown_;
    to_ = target;
    elapsed_ = 0.0f;
    counting_ = true;
  }
  if (!counting_) return;
  elapsed_ += std::max(dt, 0.0f);
  const float t = std::min(elapsed_ / countSeconds, 1.0f);
  const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // out cubic
  shown_ = from_ + static_cast<std::int64_t>(std::floor(static_cast<float>(to_ - from_) * eased));
  if (t >= 1.0f) {
    shown_ = to_;
    counting_ = false;
  }
}

std::string CoinCountUp::text() const { return CoinRounding::format(CoinRounding::fromCents(shown_)); }

}  // namespace game
