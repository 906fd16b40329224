#pragma once
// The balance a label shows, counting up when coins are added: from the amount shown to the
// new balance over countSeconds, eased out, a cent at a time as the label reads it; a balance
// that falls (the pay-out) is shown at once. The first balance it is given is shown as it is,
// so a screen opens on the balance rather than counting up to it.
//
// It runs on real time (the frame's unscaled step): a count under way goes on while the
// scene fades out for the next level.

#include <cstdint>
#include <string>

namespace game {

class CoinCountUp {
 public:
  static constexpr float countSeconds = 0.6f;

  // Follows `balance` for one frame of `dt` seconds.
  void follow(float balance, float dt);
  // The amount shown, in whole cents, and as the label writes it ("F2").
  std::int64_t shownCents() const { return shown_; }
  std::string text() const;
  bool counting() const { return counting_; }

 private:
  bool started_ = false;
  bool counting_ = false;
  std::int64_t from_ = 0;
  std::int64_t to_ = 0;
  std::int64_t shown_ = 0;
  float elapsed_ = 0.0f;
};

}  // namespace game
