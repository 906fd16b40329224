/*
 * Turns the coin balance into what the pay-out screen shows. refresh reads the balance once and
 * uses that value for bar, label and prompt, so they agree within a frame; an unset reference is
 * passed over.
 */
#include "game/rewards/PayoutProgress.hpp"

#include <algorithm>

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/CoinRounding.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/rewards/payoutmanager.hpp"

namespace game {

float PayoutProgress::fillFor(float balance) {
  if (CoinRounding::atLeast(balance, payoutmanager::payoutThreshold)) return 1.0f;
  const float cents = static_cast<float>(CoinRounding::toCents(balance));
  const float threshold = static_cast<float>(CoinRounding::toCents(payoutmanager::payoutThreshold));
  // With a threshold of 30.00, a balance of 12.40 fills 1240 / 3000 = 0.413; a negative one gives
  // 0.
  return std::clamp(cents / threshold, 0.0f, 1.0f);
}

std::string PayoutProgress::labelFor(float balance) {
  return CoinRounding::format(balance) + " / " + CoinRounding::format(payoutmanager::payoutThreshold);
}

void PayoutProgress::refresh() {
  const float balance = coin_manager::coin;
  if (engine::Image* b = bar.get()) b->fillAmount = fillFor(balance);
  if (engine::Text* l = label.get()) l->text = labelFor(balance);
  if (engine::Text* p = prompt.get())
    p->text = CoinRounding::atLeast(balance, payoutmanager::payoutThreshold) ? reachedText : belowText;
}

}  // namespace game
